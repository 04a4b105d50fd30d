#pragma once

#include "RecordListModel.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

class AppUninstallerScreenModel;

/// What the uninstaller gives the selected application's detail (`screen.detail`): its name, size,
/// place and notes, and its leftovers with their ticks. Every value and operation is the screen
/// model's own under the same name, announced when the screen model announces it; uninstalling
/// and resetting are `screen.removal`'s.
class UninstallerAppDetail : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("reached through AppUninstallerScreenModel.detail")
    Q_PROPERTY(bool hasSelectedApp READ hasSelectedApp NOTIFY selectedAppChanged)
    Q_PROPERTY(QString selectedName READ selectedName NOTIFY selectedAppChanged)
    Q_PROPERTY(QString selectedSizeText READ selectedSizeText NOTIFY selectedAppChanged)
    Q_PROPERTY(QString selectedPath READ selectedPath NOTIFY selectedAppChanged)
    /// "Last used: <date>"; "" when nothing tells when.
    Q_PROPERTY(QString selectedLastUseText READ selectedLastUseText NOTIFY selectedAppChanged)
    /// What else goes to the Trash as the application itself (its program folder), home as
    /// "~"; empty for an application we do not remove.
    Q_PROPERTY(QStringList selectedOwnItems READ selectedOwnItems NOTIFY selectedAppChanged)
    /// The selected application's icon as a data URL; "" for the generic one.
    Q_PROPERTY(QString selectedIcon READ selectedIcon NOTIFY selectedAppChanged)
    /// Why Uninstall cannot remove the selected application (installed for every user); "".
    Q_PROPERTY(QString selectedSystemNote READ selectedSystemNote NOTIFY selectedAppChanged)
    /// The command the user would run to remove it; "" when there is none to give.
    Q_PROPERTY(QString selectedRemovalCommand READ selectedRemovalCommand NOTIFY selectedAppChanged)
    Q_PROPERTY(bool isRunning READ isRunning NOTIFY isRunningChanged)
    /// One `UninstallerLeftoverItem` row per leftover of the selected application.
    Q_PROPERTY(zelvix::RecordListModel* leftoverRows READ leftoverRows CONSTANT)
    Q_PROPERTY(QString leftoversAllOrNoneTitle READ leftoversAllOrNoneTitle NOTIFY detailActionsChanged)

public:
    explicit UninstallerAppDetail(AppUninstallerScreenModel& owner);

    bool hasSelectedApp() const;
    QString selectedName() const;
    QString selectedSizeText() const;
    QString selectedPath() const;
    QString selectedLastUseText() const;
    QStringList selectedOwnItems() const;
    QString selectedIcon() const;
    QString selectedSystemNote() const;
    QString selectedRemovalCommand() const;
    bool isRunning() const;
    RecordListModel* leftoverRows() const;
    QString leftoversAllOrNoneTitle() const;

    /// `AppUninstallerScreenModel::back`.
    Q_INVOKABLE void back();
    /// `AppUninstallerScreenModel::toggleLeftover`.
    Q_INVOKABLE void toggleLeftover(const QString& id);
    /// `AppUninstallerScreenModel::toggleAllLeftovers`.
    Q_INVOKABLE void toggleAllLeftovers();

signals:
    void selectedAppChanged();
    void isRunningChanged();
    void detailActionsChanged();

private:
    AppUninstallerScreenModel& m_owner;
};

} // namespace zelvix
