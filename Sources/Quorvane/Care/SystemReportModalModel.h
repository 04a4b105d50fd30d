#pragma once

#include "texts/LocalizedKey.h"

#include <QFuture>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <optional>

namespace zelvix {

namespace platform {
class FileRevealer;
}

/// The state of the system report card: the report, loading until it arrives, and the short
/// confirmation a copy or a save leaves for three seconds, worded in the language it is read in.
/// Main thread; the report is made off it by the exporter. The report itself keeps the language
/// it was made in: it is what was copied or saved.
class SystemReportModalModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString reportText READ reportText NOTIFY reportChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY reportChanged)
    /// Empty while there is none.
    Q_PROPERTY(QString statusMessage READ statusMessage NOTIFY statusMessageChanged)

public:
    /// Calls `job` on the main thread after `delay`, unless `context` is gone by then.
    using Scheduler =
        std::function<void(std::chrono::milliseconds delay, QObject* context, std::function<void()> job)>;

    /// Where the card's work goes; `system()` is this machine.
    struct Services
    {
        std::function<QFuture<QString>()> generate;
        /// The saved file's URL, or an empty one.
        std::function<QUrl(const QString& text)> save;
        std::function<void(const QString& text)> copy;
        platform::FileRevealer* revealer = nullptr;
        Scheduler scheduler;

        static Services system();
    };

    static constexpr std::chrono::milliseconds messageLifetime{3000};

    explicit SystemReportModalModel(QObject* parent = nullptr);
    SystemReportModalModel(Services services, QObject* parent = nullptr);

    QString reportText() const { return m_reportText; }
    bool isLoading() const { return m_isLoading; }
    QString statusMessage() const;

    /// Shows the loading view and makes a new report.
    Q_INVOKABLE void generateReport();
    /// Puts the report on the clipboard and says so.
    Q_INVOKABLE void copyReport();
    /// Saves the report on the Desktop and shows it in the file manager; a failed save shows
    /// nothing.
    Q_INVOKABLE void saveReport();

signals:
    void reportChanged();
    void statusMessageChanged();

private:
    /// Shows `message` and clears it three seconds later if it is still the one shown.
    void showTemporaryMessage(LocalizedKey message);
    void setStatusMessage(std::optional<LocalizedKey> message);

    Services m_services;
    QString m_reportText;
    bool m_isLoading = true;
    std::optional<LocalizedKey> m_statusMessage;
};

} // namespace zelvix
