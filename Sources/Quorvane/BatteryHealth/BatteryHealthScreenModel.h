#pragma once

#include "alerts/BatteryHealthInfo.h"
#include "design/Tint.h"
#include "TintColor.h"

#include <QColor>
#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>

namespace zelvix {

/// The state of one battery-health screen: the battery record, read when the screen is made
/// and every 5 seconds while it is shown (`active`), and the Low Power Mode switch. Only the
/// user's change asks the system to switch; once the call returns, the switch shows what the
/// system reports, and a refused change shows a failure text. A refresh only reads: it never
/// switches, and it shows the system's state only when no change of the user's was made or
/// under way since it began, so a slow refresh never undoes the user's choice. Lives on the
/// main thread; the timed reads and the switching run on the thread pool and publish back here.
class BatteryHealthScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    /// Set while the screen is on screen: true starts the 5-second refresh (after one at once),
    /// false stops it.
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(bool isLowPower READ isLowPower WRITE setLowPower NOTIFY isLowPowerChanged)
    /// Why the last change of the switch did not take; empty while none failed.
    Q_PROPERTY(QString lowPowerFailureText READ lowPowerFailureText NOTIFY lowPowerFailureTextChanged)
    Q_PROPERTY(bool hasBattery READ hasBattery NOTIFY infoChanged)
    Q_PROPERTY(bool isPluggedIn READ isPluggedIn NOTIFY infoChanged)
    Q_PROPERTY(int chargePercent READ chargePercent NOTIFY infoChanged)
    Q_PROPERTY(int healthPercentage READ healthPercentage NOTIFY infoChanged)
    Q_PROPERTY(QString headerSymbol READ headerSymbol NOTIFY infoChanged)
    Q_PROPERTY(QString powerSourceText READ powerSourceText NOTIFY infoChanged)
    Q_PROPERTY(QString chargeText READ chargeText NOTIFY infoChanged)
    Q_PROPERTY(QColor batteryColor READ batteryColor NOTIFY infoChanged)
    Q_PROPERTY(QString healthText READ healthText NOTIFY infoChanged)
    Q_PROPERTY(QColor healthColor READ healthColor NOTIFY infoChanged)
    Q_PROPERTY(QString conditionText READ conditionText NOTIFY infoChanged)
    Q_PROPERTY(QString capacityText READ capacityText NOTIFY infoChanged)
    Q_PROPERTY(QString cyclesText READ cyclesText NOTIFY infoChanged)
    Q_PROPERTY(QString temperatureText READ temperatureText NOTIFY infoChanged)
    Q_PROPERTY(QString voltageText READ voltageText NOTIFY infoChanged)
    Q_PROPERTY(QString adapterText READ adapterText NOTIFY infoChanged)

public:
    /// Where the record comes from and how the switch acts. Both may block; they run on the
    /// thread pool except the first read, which the constructor makes.
    struct Services
    {
        std::function<BatteryHealthInfo()> fetch;
        /// Whether Low Power Mode is on (read at creation and after every switch).
        std::function<bool()> isLowPowerModeEnabled;
        /// True when the system took the change.
        std::function<bool(bool enabled)> setLowPowerMode;
        std::chrono::milliseconds interval = std::chrono::seconds(5);

        /// The battery-health monitor on this host.
        static Services host();
    };

    /// A screen over this host.
    explicit BatteryHealthScreenModel(QObject* parent = nullptr);
    explicit BatteryHealthScreenModel(Services services, QObject* parent = nullptr);

    bool isActive() const { return m_active; }
    void setActive(bool active);
    bool isLowPower() const { return m_isLowPower; }
    /// The user's change: shown at once, then asked of the system.
    void setLowPower(bool isLowPower);
    QString lowPowerFailureText() const { return m_lowPowerFailureText; }
    /// Whether a change of the switch is being asked of the system.
    bool isSwitching() const { return m_switchesInFlight > 0; }
    const BatteryHealthInfo& info() const { return m_info; }
    /// Whether the 5-second timer runs.
    bool isRefreshing() const { return m_timer.isActive(); }

    bool hasBattery() const { return m_info.hasBattery; }
    bool isPluggedIn() const { return m_info.isPluggedIn; }
    int chargePercent() const { return m_info.currentChargePercent; }
    int healthPercentage() const { return m_info.healthPercentage; }
    QString headerSymbol() const;
    QString powerSourceText() const;
    QString chargeText() const;
    Tint batteryTint() const;
    QColor batteryColor() const { return Tints::color(batteryTint()); }
    QString healthText() const;
    Tint healthTint() const;
    QColor healthColor() const { return Tints::color(healthTint()); }
    QString conditionText() const;
    QString capacityText() const;
    QString cyclesText() const;
    QString temperatureText() const;
    QString voltageText() const;
    QString adapterText() const;

signals:
    void activeChanged();
    void isLowPowerChanged();
    void lowPowerFailureTextChanged();
    void infoChanged();
    /// A timed read has been applied.
    void refreshed();
    /// The system was asked to switch Low Power Mode.
    void lowPowerModeRequested(bool enabled);
    /// The system answered a change of the switch, and the switch shows its state.
    void lowPowerModeSwitched(bool taken);

private:
    void refresh();
    void showLowPower(bool isLowPower);
    void setLowPowerFailureText(const QString& text);

    Services m_services;
    BatteryHealthInfo m_info;
    bool m_isLowPower = false;
    QString m_lowPowerFailureText;
    /// Counts the user's changes, so an answer or a read that an later change overtook is
    /// not shown.
    quint64 m_switchGeneration = 0;
    int m_switchesInFlight = 0;
    bool m_active = false;
    bool m_refreshRunning = false;
    QTimer m_timer;
};

} // namespace zelvix
