#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

class AppUninstallerScreenModel;

/// What the uninstaller gives the selected application's Uninstall and Reset buttons
/// (`screen.removal`): whether each may start or runs, their confirmations and the answers to
/// them. Every value and operation is the screen model's own under the same name, announced when
/// the screen model announces it; closing a confirmation without acting stays the screen model's.
class UninstallerRemoval : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("reached through AppUninstallerScreenModel.removal")
    Q_PROPERTY(bool resetEnabled READ resetEnabled NOTIFY detailActionsChanged)
    Q_PROPERTY(bool uninstallEnabled READ uninstallEnabled NOTIFY detailActionsChanged)
    Q_PROPERTY(bool isUninstalling READ isUninstalling NOTIFY detailActionsChanged)
    Q_PROPERTY(bool isResetting READ isResetting NOTIFY detailActionsChanged)
    Q_PROPERTY(bool isConfirmingUninstall READ isConfirmingUninstall NOTIFY confirmationChanged)
    Q_PROPERTY(bool isConfirmingReset READ isConfirmingReset NOTIFY confirmationChanged)
    Q_PROPERTY(QString uninstallConfirmTitle READ uninstallConfirmTitle NOTIFY selectedAppChanged)
    Q_PROPERTY(QString uninstallConfirmMessage READ uninstallConfirmMessage NOTIFY detailActionsChanged)
    Q_PROPERTY(QString resetConfirmMessage READ resetConfirmMessage NOTIFY selectedAppChanged)

public:
    explicit UninstallerRemoval(AppUninstallerScreenModel& owner);

    bool resetEnabled() const;
    bool uninstallEnabled() const;
    bool isUninstalling() const;
    bool isResetting() const;
    bool isConfirmingUninstall() const;
    bool isConfirmingReset() const;
    QString uninstallConfirmTitle() const;
    QString uninstallConfirmMessage() const;
    QString resetConfirmMessage() const;

    /// `AppUninstallerScreenModel::requestUninstall`.
    Q_INVOKABLE void requestUninstall();
    /// `AppUninstallerScreenModel::requestReset`.
    Q_INVOKABLE void requestReset();
    /// `AppUninstallerScreenModel::confirmUninstall`.
    Q_INVOKABLE void confirmUninstall();
    /// `AppUninstallerScreenModel::confirmReset`.
    Q_INVOKABLE void confirmReset();

signals:
    void detailActionsChanged();
    void confirmationChanged();
    void selectedAppChanged();

private:
    AppUninstallerScreenModel& m_owner;
};

} // namespace zelvix
