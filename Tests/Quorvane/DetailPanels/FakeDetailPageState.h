#pragma once

#include "DashboardStateStandIn.h"

#include <QStringList>
#include <QVariantMap>

namespace zelvix::test {

/// The dashboard state as the detail pages read it: the window's recording stand-in, whose
/// values the test sets, with the pages' actions recorded as "quit 42", "pause 42", … (the
/// row by its id, the last row kept whole); the purge marks itself under way.
class FakeDetailPageState : public DashboardStateStandIn
{
    Q_OBJECT

public:
    QVariantMap lastRow;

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

private:
    void record(const char* action, const QVariantMap& row)
    {
        calls << QString::fromLatin1(action) + QLatin1Char(' ') + row.value(QStringLiteral("id")).toString();
        lastRow = row;
    }
};

} // namespace zelvix::test
