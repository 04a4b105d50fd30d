#include "HungAppsSnapshot.h"

#include <QVariantMap>

namespace zelvix {

DashboardStateStandIn* makeHungAppsSnapshot(const QVariantList& processes, const QVariantList& rows,
                                            QObject* parent)
{
    auto* snapshot = new DashboardStateStandIn(parent);
    snapshot->unresponsiveProcesses = rows;
    for (const QVariant& row : rows)
        snapshot->unresponsiveProcessIDs.append(row.toMap().value(QStringLiteral("id")));
    // The dashboard may list a stopped process as paused: the hung row stands in for it.
    for (const QVariant& process : processes) {
        if (!snapshot->unresponsiveProcessIDs.contains(process.toMap().value(QStringLiteral("id"))))
            snapshot->topProcesses.append(process);
    }
    snapshot->topProcesses += rows;
    // The pages read the rows from the state's row model, which publishing fills.
    snapshot->publish();
    return snapshot;
}

} // namespace zelvix
