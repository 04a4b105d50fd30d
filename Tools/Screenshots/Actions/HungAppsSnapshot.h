#pragma once

#include "DashboardStateStandIn.h"

#include <QVariantList>

namespace zelvix {

/// What the hung-applications banners read, frozen at one moment: for a screenshot of a
/// banner over a process the capture stopped (the dashboard state counts a stopped process as
/// paused, so it never lists one). Its actions are only recorded. `rows` are the hung
/// processes as the dashboard state hands them to QML (maps of their fields), shown among the
/// other processes of `processes` (the process table's view).
DashboardStateStandIn* makeHungAppsSnapshot(const QVariantList& processes, const QVariantList& rows,
                                            QObject* parent = nullptr);

} // namespace zelvix
