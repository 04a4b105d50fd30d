#pragma once

#include "SystemCachesDeepCleaner.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace zelvix {

/// The state of the system caches card: one press refreshes every cache in one background
/// task and leaves a result line. Lives on the main thread; the refresh runs on the thread
/// pool and publishes back here.
class SystemCachesCleanerScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    /// A refresh runs (the button is disabled).
    Q_PROPERTY(bool isCleaning READ isCleaning NOTIFY isCleaningChanged)
    /// The progress or result line under the button; empty while there is none.
    Q_PROPERTY(QString resultMessage READ resultMessage NOTIFY resultMessageChanged)

public:
    /// What the card works through.
    struct Services
    {
        std::shared_ptr<const SystemCachesDeepCleaner> cleaner;
        std::function<void()> playCleanCompleteSound;

        /// The shared cleaner and the system's sounds.
        static Services host();
    };

    explicit SystemCachesCleanerScreenModel(QObject* parent = nullptr);
    explicit SystemCachesCleanerScreenModel(Services services, QObject* parent = nullptr);

    bool isCleaning() const { return m_isCleaning; }
    const QString& resultMessage() const { return m_resultMessage; }

    /// Refreshes fonts, previews, icons and DNS, removes week-old crash reports and restarts
    /// the Dock; does nothing while a refresh runs.
    Q_INVOKABLE void cleanAll();

signals:
    void isCleaningChanged();
    void resultMessageChanged();

private:
    void setCleaning(bool cleaning);
    void setResultMessage(const QString& message);

    Services m_services;
    bool m_isCleaning = false;
    QString m_resultMessage;
};

} // namespace zelvix
