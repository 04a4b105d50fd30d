#pragma once

#include "DashboardRecords.h"
#include "DashboardStateStandIn.h"

#include <QStringList>
#include <QVariantMap>

namespace zelvix::test {

/// The dashboard state as the detail pages read it: the window's recording stand-in, whose
/// values the test sets, with the pages' actions recorded as "quit 42", "pause 42", … (the
/// row by its id, the last row kept whole as a map of its fields); the purge marks itself under way.
class FakeDetailPageState : public DashboardStateStandIn
{
    Q_OBJECT

public:
    QVariantMap lastRow;

    void quitApplication(const DashboardProcessItem& row) override { record("quit", row); }
    void togglePauseProcess(const DashboardProcessItem& row) override { record("pause", row); }
    void toggleEfficiencyModeProcess(const DashboardProcessItem& row) override { record("efficiency", row); }
    void rejuvenateProcess(const DashboardProcessItem& row) override { record("rejuvenate", row); }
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
    void record(const char* action, const DashboardProcessItem& row)
    {
        calls << QString::fromLatin1(action) + QLatin1Char(' ') + QString::number(row.id());
        lastRow = DashboardRecords::processFields(row.entry());
    }
};

} // namespace zelvix::test
