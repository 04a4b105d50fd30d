#include "BatteryHealthScreenModel.h"

#include "BatteryHealthMonitor.h"
#include "BatteryHealthPresenter.h"

#include <QPointer>
#include <QtConcurrent>

namespace zelvix {

BatteryHealthScreenModel::Services BatteryHealthScreenModel::Services::host()
{
    Services services;
    services.fetch = [] { return BatteryHealthMonitor::fetch(); };
    services.isLowPowerModeEnabled = [] { return BatteryHealthMonitor::isLowPowerModeEnabled(); };
    services.setLowPowerMode = [](bool enabled) { return BatteryHealthMonitor::setLowPowerMode(enabled); };
    return services;
}

BatteryHealthScreenModel::BatteryHealthScreenModel(QObject* parent)
    : BatteryHealthScreenModel(Services::host(), parent)
{
}

BatteryHealthScreenModel::BatteryHealthScreenModel(Services services, QObject* parent)
    : QObject(parent), m_services(std::move(services))
{
    m_info = m_services.fetch();
    m_isLowPower = m_services.isLowPowerModeEnabled();
    m_timer.setInterval(int(m_services.interval.count()));
    connect(&m_timer, &QTimer::timeout, this, &BatteryHealthScreenModel::refresh);
}

void BatteryHealthScreenModel::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    if (active) {
        refresh();
        m_timer.start();
    } else {
        m_timer.stop();
    }
    emit activeChanged();
}

void BatteryHealthScreenModel::setLowPower(bool isLowPower)
{
    if (isLowPower == m_isLowPower)
        return;
    m_isLowPower = isLowPower;
    emit isLowPowerChanged();
    emit lowPowerModeRequested(isLowPower);
    // The answer is not used: the next refresh shows what the system really did.
    (void)QtConcurrent::run([set = m_services.setLowPowerMode, isLowPower] { set(isLowPower); });
}

void BatteryHealthScreenModel::refresh()
{
    // One read at a time; a tick while one runs is dropped (the next comes in 5 s).
    if (m_refreshRunning)
        return;
    m_refreshRunning = true;
    QtConcurrent::run([fetch = m_services.fetch] {
        return fetch();
    }).then(this, [this](BatteryHealthInfo info) {
        m_refreshRunning = false;
        apply(info);
        emit refreshed();
    });
}

void BatteryHealthScreenModel::apply(const BatteryHealthInfo& info)
{
    if (!(info == m_info)) {
        m_info = info;
        emit infoChanged();
    }
    setLowPower(info.isLowPowerModeEnabled);
}

QString BatteryHealthScreenModel::headerSymbol() const
{
    return BatteryHealthPresenter::headerSymbol(m_info.isPluggedIn);
}

QString BatteryHealthScreenModel::powerSourceText() const
{
    return BatteryHealthPresenter::powerSourceText(m_info.isPluggedIn);
}

QString BatteryHealthScreenModel::chargeText() const
{
    return BatteryHealthPresenter::percentText(m_info.currentChargePercent);
}

QString BatteryHealthScreenModel::batteryColor() const
{
    return BatteryHealthPresenter::batteryColor(m_info.currentChargePercent);
}

QString BatteryHealthScreenModel::healthText() const
{
    return BatteryHealthPresenter::percentText(m_info.healthPercentage);
}

QString BatteryHealthScreenModel::healthColor() const
{
    return BatteryHealthPresenter::healthColor(m_info.healthPercentage);
}

QString BatteryHealthScreenModel::conditionText() const
{
    return BatteryHealthPresenter::conditionText(m_info.hasBattery, m_info.healthPercentage);
}

QString BatteryHealthScreenModel::capacityText() const
{
    return BatteryHealthPresenter::capacityText(m_info.maxCapacityMAh, m_info.designCapacityMAh);
}

QString BatteryHealthScreenModel::cyclesText() const
{
    return BatteryHealthPresenter::cyclesText(m_info.cycleCount, m_info.designCycleCount);
}

QString BatteryHealthScreenModel::temperatureText() const
{
    return BatteryHealthPresenter::temperatureText(m_info.temperatureCelsius);
}

QString BatteryHealthScreenModel::voltageText() const
{
    return BatteryHealthPresenter::voltageText(m_info.voltageVolts);
}

QString BatteryHealthScreenModel::adapterText() const
{
    return BatteryHealthPresenter::adapterText(m_info.adapterWatts, m_info.isPluggedIn);
}

} // namespace zelvix
