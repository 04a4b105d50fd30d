#pragma once

#include "GuardController.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// What the Guard controller gives the quarantine vault: its records and what is done with them, by a
/// record's id. Every value and operation is the controller's own under the same name, announced when the
/// controller announces it; this face keeps one screen's share of them together, so that no one object
/// carries all six screens.
class GuardVaultScreen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a screen of the Guard controller")
    Q_PROPERTY(zelvix::GuardVaultList quarantinedItems READ quarantinedItems NOTIFY quarantinedItemsChanged)

public:
    explicit GuardVaultScreen(GuardController& controller);

    GuardVaultList quarantinedItems() const { return m_controller.quarantinedItemsValue(); }

    Q_INVOKABLE void refreshQuarantineList() { m_controller.refreshQuarantineList(); }
    Q_INVOKABLE void restoreRecord(const QString& recordId) { m_controller.restoreRecord(recordId); }
    Q_INVOKABLE void deleteVaultRecord(const QString& recordId) { m_controller.deleteVaultRecord(recordId); }
    Q_INVOKABLE void deleteAllVaultRecords() { m_controller.deleteAllVaultRecords(); }

signals:
    void quarantinedItemsChanged();

private:
    GuardController& m_controller;
};

} // namespace zelvix
