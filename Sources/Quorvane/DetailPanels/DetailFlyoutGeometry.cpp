/*
 * Docks the flyout left of its host: host x 300 on a screen from 0 gives -130, raised to 8.
 */
#include "DetailFlyoutGeometry.h"

#include <algorithm>

namespace zelvix::DetailFlyoutGeometry {

QRect restingFrame(const QRect& host, const std::optional<QRect>& screenArea)
{
    int x = host.x() - kSlideDistance;
    if (screenArea)
        x = std::max(x, screenArea->x() + kScreenMargin);
    return QRect(x, host.y(), kWidth, host.height());
}

} // namespace zelvix::DetailFlyoutGeometry
