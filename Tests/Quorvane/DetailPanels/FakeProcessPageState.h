#pragma once

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

namespace zelvix::test {

/// The dashboard state as the processor and memory pages read it: the published values they
/// draw, and the actions they call, which only record the row they were handed.
class FakeProcessPageState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariant cpu MEMBER cpu NOTIFY changed)
    Q_PROPERTY(QVariant memory MEMBER memory NOTIFY changed)
    Q_PROPERTY(QVariant cpuTemperatureCelsius MEMBER cpuTemperatureCelsius NOTIFY changed)
    Q_PROPERTY(QVariant uptimeSeconds MEMBER uptimeSeconds NOTIFY changed)
    Q_PROPERTY(QVariantList cpuHistory MEMBER cpuHistory NOTIFY changed)
    Q_PROPERTY(QVariantList cpuUserHistory MEMBER cpuUserHistory NOTIFY changed)
    Q_PROPERTY(QVariantList memoryHistory MEMBER memoryHistory NOTIFY changed)
    Q_PROPERTY(QVariant ramPressureDiagnostics MEMBER ramPressureDiagnostics NOTIFY changed)
    Q_PROPERTY(QVariantList topProcesses MEMBER topProcesses NOTIFY changed)
    Q_PROPERTY(QVariantList unresponsiveProcessIDs MEMBER unresponsiveProcessIDs NOTIFY changed)
    Q_PROPERTY(bool isRejuvenatingProcesses MEMBER isRejuvenatingProcesses NOTIFY changed)
    Q_PROPERTY(bool isPurgingManually MEMBER isPurgingManually NOTIFY changed)

public:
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
    bool isRejuvenatingProcesses = false;
    bool isPurgingManually = false;

    /// "quit 42", "pause 42", … in the order the page called.
    QStringList calls;
    QVariantMap lastRow;

    void publish() { emit changed(); }

    Q_INVOKABLE void quitApplication(const QVariantMap& row) { record("quit", row); }
    Q_INVOKABLE void togglePauseProcess(const QVariantMap& row) { record("pause", row); }
    Q_INVOKABLE void toggleEfficiencyModeProcess(const QVariantMap& row) { record("efficiency", row); }
    Q_INVOKABLE void rejuvenateProcess(const QVariantMap& row) { record("rejuvenate", row); }
    Q_INVOKABLE void quitAllUnresponsive() { calls << QStringLiteral("quitAllHung"); }
    Q_INVOKABLE void rejuvenateBackgroundProcesses() { calls << QStringLiteral("rejuvenateAll"); }
    Q_INVOKABLE void forceRefreshProcesses() { calls << QStringLiteral("refresh"); }
    Q_INVOKABLE void purgeMemoryNow()
    {
        calls << QStringLiteral("purge");
        isPurgingManually = true;
        emit changed();
    }

signals:
    void changed();

private:
    void record(const char* action, const QVariantMap& row)
    {
        calls << QString::fromLatin1(action) + QLatin1Char(' ') + row.value(QStringLiteral("id")).toString();
        lastRow = row;
    }
};

} // namespace zelvix::test
