#pragma once

#include "DashboardState.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// What the dashboard state gives the maintenance block, the memory card and the command palette
/// (`viewModel.actions`): the actions under way, the last outcome, the memory purge and the
/// operations that start them. Every value and operation is the dashboard state's own under the
/// same name, announced when the state announces it.
class DashboardActions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("reached through DashboardState.actions")
    Q_PROPERTY(bool isPurgingManually READ isPurgingManually NOTIFY isPurgingManuallyChanged)
    /// The case names of the maintenance actions under way ("cleanCaches", ...).
    Q_PROPERTY(QStringList runningActions READ runningActions NOTIFY runningActionsChanged)
    /// The last action's outcome, empty while there is none; screens may set it (empty clears it,
    /// a text reports their own result).
    Q_PROPERTY(QString lastActionMessage READ lastActionMessage WRITE setLastActionMessage NOTIFY
                   lastActionMessageChanged)
    Q_PROPERTY(bool lastActionWasError READ lastActionWasError WRITE setLastActionWasError NOTIFY
                   lastActionWasErrorChanged)
    /// What the last purge freed ("Freed 1.86 GB"), empty while there is nothing to show.
    Q_PROPERTY(QString lastPurgeFreedText READ lastPurgeFreedText NOTIFY lastPurgeFreedTextChanged)

public:
    explicit DashboardActions(DashboardState& owner);

    bool isPurgingManually() const;
    QStringList runningActions() const;
    QString lastActionMessage() const;
    void setLastActionMessage(const QString& value);
    bool lastActionWasError() const;
    void setLastActionWasError(bool value);
    QString lastPurgeFreedText() const;

    /// `DashboardState::purgeMemoryNow`.
    Q_INVOKABLE void purgeMemoryNow();
    /// `DashboardState::restart`.
    Q_INVOKABLE void restart(zelvix::RestartableServices::RestartableService service);
    /// `DashboardState::runAction`.
    Q_INVOKABLE void runAction(zelvix::DashboardState::ActionKey key, const QString& argument);

signals:
    void isPurgingManuallyChanged();
    void runningActionsChanged();
    void lastActionMessageChanged();
    void lastActionWasErrorChanged();
    void lastPurgeFreedTextChanged();

private:
    DashboardState& m_owner;
};

} // namespace zelvix
