#pragma once

#include "SpaceHogsPresenter.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

class DiskScanViewState;

/// What the cleanup hub's view state gives the rows that act on files (`hub.actions`): the
/// space-hog zone awaiting confirmation, a zone card's buttons and an item row's folder and eye
/// buttons. Every value and operation is the view state's own under the same name, announced when
/// the view state announces it; the tab and group navigation stays on the view state itself.
class DiskScanItemActions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("reached through DiskScanViewState.actions")
    /// The zone whose clean-up, pruning or emptying waits for confirmation; empty for none (no
    /// zone's id is empty).
    Q_PROPERTY(QString confirmingCleanZoneID READ confirmingCleanZoneID NOTIFY confirmingCleanZoneIDChanged)

public:
    explicit DiskScanItemActions(DiskScanViewState& state);

    QString confirmingCleanZoneID() const;

    /// `DiskScanViewState::zoneAction`.
    Q_INVOKABLE void zoneAction(const QString& zoneId, zelvix::SpaceHogsPresenter::ZoneButton button);
    /// `DiskScanViewState::revealItem`.
    Q_INVOKABLE void revealItem(const QString& itemId);
    /// `DiskScanViewState::previewItem`.
    Q_INVOKABLE void previewItem(const QString& itemId);

signals:
    void confirmingCleanZoneIDChanged();

private:
    DiskScanViewState& m_state;
};

} // namespace zelvix
