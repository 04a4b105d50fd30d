#pragma once

#include "RecordListModel.h"
#include "apps/UninstallerStates.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

class AppUninstallerScreenModel;

/// What the uninstaller gives its orphaned data tab (`screen.orphaned`): the scan's state, the
/// groups with their ticks, and their move to the Trash after a confirmation. Every value and
/// operation is the screen model's own under the same name, announced when the screen model
/// announces it.
class UninstallerOrphans : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("reached through AppUninstallerScreenModel.orphaned")
    Q_PROPERTY(zelvix::Uninstaller::OrphanedState orphanedState READ orphanedState NOTIFY loadingChanged)
    Q_PROPERTY(QString orphanedTotalText READ orphanedTotalText NOTIFY orphansChanged)
    Q_PROPERTY(QString orphanedAllOrNoneTitle READ orphanedAllOrNoneTitle NOTIFY orphansChanged)
    /// One `OrphanedGroupItem` row per shown group.
    Q_PROPERTY(zelvix::RecordListModel* orphanedGroupRows READ orphanedGroupRows CONSTANT)
    Q_PROPERTY(QString orphanedMoveTitle READ orphanedMoveTitle NOTIFY orphansChanged)
    Q_PROPERTY(bool orphanedMoveEnabled READ orphanedMoveEnabled NOTIFY orphansChanged)
    Q_PROPERTY(bool isCleaningOrphaned READ isCleaningOrphaned NOTIFY orphansChanged)
    Q_PROPERTY(bool isConfirmingOrphanedMove READ isConfirmingOrphanedMove NOTIFY confirmationChanged)
    Q_PROPERTY(QString orphanedConfirmMessage READ orphanedConfirmMessage NOTIFY orphansChanged)
    /// The ticked groups' names, one line.
    Q_PROPERTY(QString orphanedConfirmNames READ orphanedConfirmNames NOTIFY orphansChanged)

public:
    explicit UninstallerOrphans(AppUninstallerScreenModel& owner);

    Uninstaller::OrphanedState orphanedState() const;
    QString orphanedTotalText() const;
    QString orphanedAllOrNoneTitle() const;
    RecordListModel* orphanedGroupRows() const;
    QString orphanedMoveTitle() const;
    bool orphanedMoveEnabled() const;
    bool isCleaningOrphaned() const;
    bool isConfirmingOrphanedMove() const;
    QString orphanedConfirmMessage() const;
    QString orphanedConfirmNames() const;

    /// `AppUninstallerScreenModel::loadOrphanedLeftovers`.
    Q_INVOKABLE void loadOrphanedLeftovers();
    /// `AppUninstallerScreenModel::toggleOrphanedItem`.
    Q_INVOKABLE void toggleOrphanedItem(const QString& id);
    /// `AppUninstallerScreenModel::toggleOrphanedGroup`.
    Q_INVOKABLE void toggleOrphanedGroup(const QString& groupId);
    /// `AppUninstallerScreenModel::toggleAllOrphaned`.
    Q_INVOKABLE void toggleAllOrphaned();
    /// `AppUninstallerScreenModel::requestTrashOrphaned`.
    Q_INVOKABLE void requestTrashOrphaned();
    /// `AppUninstallerScreenModel::confirmTrashOrphaned`.
    Q_INVOKABLE void confirmTrashOrphaned();

signals:
    void loadingChanged();
    void orphansChanged();
    void confirmationChanged();

private:
    AppUninstallerScreenModel& m_owner;
};

} // namespace zelvix
