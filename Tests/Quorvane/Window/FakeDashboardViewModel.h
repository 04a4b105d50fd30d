#pragma once

#include "WindowDashboardState.h"

#include <QObject>
#include <QVariant>
#include <QVariantList>

namespace zelvix::test {

/// Stands in for the dashboard state in window tests: the published values the window reads,
/// set by the test (records as maps of their fields, absent values invalid), and the
/// operations the window calls, counted.
class FakeDashboardViewModel : public QObject, public WindowDashboardState
{
    Q_OBJECT
    Q_INTERFACES(zelvix::WindowDashboardState)
    Q_PROPERTY(QVariant memory MEMBER memory NOTIFY changed)
    Q_PROPERTY(QVariant cpu MEMBER cpu NOTIFY changed)
    Q_PROPERTY(QVariant disk MEMBER disk NOTIFY changed)
    Q_PROPERTY(QVariant battery MEMBER battery NOTIFY changed)
    Q_PROPERTY(QVariant batteryHealth MEMBER batteryHealth NOTIFY changed)
    Q_PROPERTY(QVariant network MEMBER network NOTIFY changed)
    Q_PROPERTY(QVariant thermalLevel MEMBER thermalLevel NOTIFY changed)
    Q_PROPERTY(QVariant cpuTemperatureCelsius MEMBER cpuTemperatureCelsius NOTIFY changed)
    Q_PROPERTY(QVariant uptimeSeconds MEMBER uptimeSeconds NOTIFY changed)
    Q_PROPERTY(QVariantList memoryHistory MEMBER memoryHistory NOTIFY changed)
    Q_PROPERTY(QVariantList cpuHistory MEMBER cpuHistory NOTIFY changed)
    Q_PROPERTY(int topProcessesLimit MEMBER m_topProcessesLimit NOTIFY topProcessesLimitChanged)
    Q_PROPERTY(bool isPurgingManually MEMBER isPurgingManually NOTIFY changed)
    Q_PROPERTY(QVariant lastPurgeFreedText MEMBER lastPurgeFreedText NOTIFY changed)
    Q_PROPERTY(bool isRejuvenatingProcesses MEMBER isRejuvenatingProcesses NOTIFY changed)
    Q_PROPERTY(QVariant lastActionMessage MEMBER lastActionMessage NOTIFY changed)
    Q_PROPERTY(bool lastActionWasError MEMBER lastActionWasError NOTIFY changed)

public:
    QVariant memory;
    QVariant cpu;
    QVariant disk;
    QVariant battery;
    QVariant batteryHealth;
    QVariant network;
    QVariant thermalLevel = 4;
    QVariant cpuTemperatureCelsius;
    QVariant uptimeSeconds;
    QVariantList memoryHistory;
    QVariantList cpuHistory;
    bool isPurgingManually = false;
    QVariant lastPurgeFreedText;
    bool isRejuvenatingProcesses = false;
    QVariant lastActionMessage;
    bool lastActionWasError = false;

    int starts = 0;
    int stops = 0;
    int refreshes = 0;
    int purges = 0;
    int rejuvenations = 0;

    void setLimit(int limit)
    {
        m_topProcessesLimit = limit;
        emit topProcessesLimitChanged();
    }
    /// Announces that the test changed published values.
    void publish() { emit changed(); }

    void startRefreshing() override { ++starts; }
    void stopRefreshing() override { ++stops; }
    void refreshNow() override { ++refreshes; }
    int topProcessesLimit() const override { return m_topProcessesLimit; }
    QMetaObject::Connection onTopProcessesLimitChanged(QObject* context, std::function<void()> onChange) override
    {
        return connect(this, &FakeDashboardViewModel::topProcessesLimitChanged, context, std::move(onChange));
    }
    Q_INVOKABLE void purgeMemoryNow() { ++purges; }
    Q_INVOKABLE void rejuvenateBackgroundProcesses() { ++rejuvenations; }

signals:
    void changed();
    void topProcessesLimitChanged();

private:
    int m_topProcessesLimit = 12;
};

} // namespace zelvix::test
