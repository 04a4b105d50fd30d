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

    /// A machine with 16 GB (6 free), 42 % load, 120 of 500 GB free, some traffic, a day of
    /// uptime and short histories, published.
    void fillLiveFigures()
    {
        constexpr qulonglong GiB = 1024ull * 1024 * 1024;
        memory = QVariantMap{{QStringLiteral("totalBytes"), 16 * GiB}, {QStringLiteral("availableBytes"), 6 * GiB}};
        cpu = QVariantMap{{QStringLiteral("load"), 0.42}};
        disk = QVariantMap{{QStringLiteral("availableBytes"), qlonglong(120'000'000'000)},
                           {QStringLiteral("totalBytes"), qlonglong(500'000'000'000)}};
        network = QVariantMap{{QStringLiteral("uploadBytesPerSecond"), 2048.0},
                              {QStringLiteral("downloadBytesPerSecond"), 153600.0}};
        uptimeSeconds = 93784.0;
        thermalLevel = 0;
        memoryHistory = {0.5, 0.55, 0.6, 0.62};
        cpuHistory = {0.2, 0.4, 0.3, 0.42};
        publish();
    }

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
