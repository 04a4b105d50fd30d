#pragma once

#include "SpotlightIndexDoctor.h"
#include "SpotlightStatusReport.h"
#include "design/Tint.h"
#include "TintColor.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace zelvix {

/// The state of the Spotlight index doctor's panel for the volume "/": the last status and
/// index size, and the two repairs. Lives on the main thread; the tools run on the thread
/// pool and publish back here. Refreshes are not serialised: the one that ends last wins.
class SpotlightIndexDoctorScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    /// What the panel reads (the Mac's tool or this system's indexer by name); empty where
    /// there is neither.
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY statusChanged)
    Q_PROPERTY(QString heading READ heading NOTIFY statusChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY statusChanged)
    /// The drawn colour of `statusTint`.
    Q_PROPERTY(QColor statusColor READ statusColor NOTIFY statusChanged)
    Q_PROPERTY(QString statusSymbol READ statusSymbol NOTIFY statusChanged)
    /// Empty while no size is known or the index is empty.
    Q_PROPERTY(QString indexSizeText READ indexSizeText NOTIFY statusChanged)
    /// Empty without indexing processes.
    Q_PROPERTY(QString processCountText READ processCountText NOTIFY statusChanged)
    Q_PROPERTY(bool isPerformingAction READ isPerformingAction NOTIFY isPerformingActionChanged)
    /// False when this system has no indexing tool: the repairs are not offered.
    Q_PROPERTY(bool actionsAvailable READ actionsAvailable NOTIFY statusChanged)
    /// The last repair's message; empty before the first.
    Q_PROPERTY(QString actionMessage READ actionMessage NOTIFY actionMessageChanged)

public:
    /// The volume the panel works on.
    static inline const QString volumePath = QStringLiteral("/");

    /// What the panel works through.
    struct Services
    {
        std::shared_ptr<const SpotlightIndexDoctor> doctor;
        std::function<void()> beep;

        /// The shared doctor and the system's alert beep.
        static Services host();
    };

    explicit SpotlightIndexDoctorScreenModel(QObject* parent = nullptr);
    explicit SpotlightIndexDoctorScreenModel(Services services, QObject* parent = nullptr);

    const std::optional<SpotlightStatusReport>& report() const { return m_report; }
    QString subtitle() const;
    QString heading() const;
    QString statusText() const;
    Tint statusTint() const;
    QColor statusColor() const { return Tints::color(statusTint()); }
    QString statusSymbol() const;
    QString indexSizeText() const { return m_indexSizeText.value_or(QString()); }
    QString processCountText() const;
    bool isPerformingAction() const { return m_isPerformingAction; }
    bool actionsAvailable() const;
    const QString& actionMessage() const { return m_actionMessage; }

    /// Reads the status and the index size again; the old ones stay until then.
    Q_INVOKABLE void refreshStatus();
    /// Erases the index so that it is rebuilt; then beeps and refreshes.
    Q_INVOKABLE void rebuildIndex();
    /// Switches indexing off and on again; then beeps and refreshes.
    Q_INVOKABLE void restartMDS();

signals:
    void statusChanged();
    void isPerformingActionChanged();
    void actionMessageChanged();
    /// A status refresh has been applied.
    void statusRefreshed();

private:
    void repair(const QString& runningMessage, std::function<QString(const SpotlightIndexDoctor&)> run);
    void setPerformingAction(bool performing);
    void setActionMessage(const QString& message);

    Services m_services;
    std::optional<SpotlightStatusReport> m_report;
    std::optional<QString> m_indexSizeText;
    bool m_isPerformingAction = false;
    QString m_actionMessage;
};

} // namespace zelvix
