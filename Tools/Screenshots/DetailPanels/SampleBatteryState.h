#pragma once

#include "DashboardViewModel.h"

#include <QVariant>

namespace zelvix {

/// A dashboard state that publishes one battery and its health and nothing else: the battery
/// page's full layout on a machine without a battery.
class SampleBatteryState : public DashboardViewModel
{
    Q_OBJECT

public:
    SampleBatteryState(QVariant battery, QVariant health, QObject* parent = nullptr)
        : DashboardViewModel(StandIn{}, parent), m_battery(std::move(battery)), m_health(std::move(health))
    {
    }

protected:
    QVariant batteryValue() const override { return m_battery; }
    QVariant batteryHealthValue() const override { return m_health; }

private:
    QVariant m_battery;
    QVariant m_health;
};

} // namespace zelvix
