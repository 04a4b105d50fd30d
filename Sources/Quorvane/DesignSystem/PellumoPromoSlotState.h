#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

class Settings;

/// What the promotion card needs from the settings store for one slot: whether the slot was
/// closed, and the way to close it. Each card holds one (`PellumoPromoSlotState { slot: "apps" }`);
/// all cards of a slot follow the store's change together. Main thread only.
class PellumoPromoSlotState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    /// The slot's raw value: "diskScan", "tools", "apps", "settings" or "duplicates".
    Q_PROPERTY(QString slot READ slot WRITE setSlot NOTIFY slotChanged)
    Q_PROPERTY(bool dismissed READ isDismissed NOTIFY dismissedChanged)
    /// The sister product's web page, fixed at build time.
    Q_PROPERTY(QUrl destination READ destination CONSTANT)

public:
    /// Observes `Settings::shared()` until `setSettings` names another store.
    explicit PellumoPromoSlotState(QObject* parent = nullptr);

    void setSettings(Settings* settings);

    QString slot() const { return m_slot; }
    void setSlot(const QString& slot);
    bool isDismissed() const;
    static QUrl destination();

    /// Records the slot as closed for good; an unknown slot is left alone.
    Q_INVOKABLE void dismiss();
    /// Opens the destination in the default browser.
    Q_INVOKABLE void openDestination() const;

signals:
    void slotChanged();
    void dismissedChanged();

private:
    QPointer<Settings> m_settings;
    QMetaObject::Connection m_connection;
    QString m_slot;
};

} // namespace zelvix
