#pragma once

#include "DashboardViewModel.h"

#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

namespace zelvix::test {

/// The dashboard state as the detail pages read it: the published values they draw, set by
/// the test, and the actions they call, which only record the row they were handed.
class FakeDetailPageState : public DashboardViewModel
{
    Q_OBJECT

public:
    FakeDetailPageState() : DashboardViewModel(StandIn{}, nullptr) {}

    QVariant battery;
    QVariant batteryHealth;
    QVariant cpu;
    QVariant memory;
    QVariant cpuTemperatureCelsius;
    QVariant uptimeSeconds;
    QVariantList cpuHistory;
    QVariantList cpuUserHistory;
    QVariantList memoryHistory;
    QVariant ramPressureDiagnostics;
    QVariantList topProcesses;
    QVariantList unresponsiveProcessIDs;
    bool isRejuvenating = false;
    bool isPurging = false;

    /// "quit 42", "pause 42", … in the order the page called.
    QStringList calls;
    QVariantMap lastRow;

    /// Announces every value the test may have changed.
    void publish()
    {
        emit batteryChanged();
        emit batteryHealthChanged();
        emit cpuChanged();
        emit memoryChanged();
        emit cpuTemperatureCelsiusChanged();
        emit uptimeSecondsChanged();
        emit cpuHistoryChanged();
        emit cpuUserHistoryChanged();
        emit memoryHistoryChanged();
        emit ramPressureDiagnosticsChanged();
        emit topProcessesChanged();
        emit unresponsiveProcessIDsChanged();
        emit isRejuvenatingProcessesChanged();
        emit isPurgingManuallyChanged();
    }

    bool isRejuvenatingProcesses() const override { return isRejuvenating; }
    bool isPurgingManually() const override { return isPurging; }

    void quitApplication(const QVariantMap& row) override { record("quit", row); }
    void togglePauseProcess(const QVariantMap& row) override { record("pause", row); }
    void toggleEfficiencyModeProcess(const QVariantMap& row) override { record("efficiency", row); }
    void rejuvenateProcess(const QVariantMap& row) override { record("rejuvenate", row); }
    void quitAllUnresponsive() override { calls << QStringLiteral("quitAllHung"); }
    void rejuvenateBackgroundProcesses() override { calls << QStringLiteral("rejuvenateAll"); }
    void forceRefreshProcesses() override { calls << QStringLiteral("refresh"); }
    void purgeMemoryNow() override
    {
        calls << QStringLiteral("purge");
        isPurging = true;
        emit isPurgingManuallyChanged();
    }

protected:
    QVariant batteryValue() const override { return battery; }
    QVariant batteryHealthValue() const override { return batteryHealth; }
    QVariant cpuValue() const override { return cpu; }
    QVariant memoryValue() const override { return memory; }
    QVariant cpuTemperatureCelsiusValue() const override { return cpuTemperatureCelsius; }
    QVariant uptimeSecondsValue() const override { return uptimeSeconds; }
    QVariantList cpuHistoryValue() const override { return cpuHistory; }
    QVariantList cpuUserHistoryValue() const override { return cpuUserHistory; }
    QVariantList memoryHistoryValue() const override { return memoryHistory; }
    QVariant ramPressureDiagnosticsValue() const override { return ramPressureDiagnostics; }
    QVariantList topProcessesValue() const override { return topProcesses; }
    QVariantList unresponsiveProcessIDsValue() const override { return unresponsiveProcessIDs; }

private:
    void record(const char* action, const QVariantMap& row)
    {
        calls << QString::fromLatin1(action) + QLatin1Char(' ') + row.value(QStringLiteral("id")).toString();
        lastRow = row;
    }
};

} // namespace zelvix::test
