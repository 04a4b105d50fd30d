/*
 * Computes, from rectangles alone, where the flyout rests beside its host and which way it slides.
 */
#include "details/DetailFlyoutGeometry.h"

#include <algorithm>

namespace zelvix::DetailFlyoutGeometry {

QRect restingFrame(const QRect& host, const std::optional<QRect>& screenArea)
{
    int x = host.x() - kSlideDistance;
    // Host at x 300, 400 wide, screen 0 to 1920: x is -130, below 8; right is 710 and ends at
    // 1130, within 1912, so the right side wins.
    if (screenArea && x < screenArea->x() + kScreenMargin) {
        const int right = host.x() + host.width() + kGap;
        if (right + kWidth <= screenArea->x() + screenArea->width() - kScreenMargin)
            x = right;
        else
            x = screenArea->x() + kScreenMargin;
    }
    return QRect(x, host.y(), kWidth, host.height());
}

int towardHost(const QRect& host, const QRect& resting)
{
    return resting.x() + resting.width() / 2 <= host.x() + host.width() / 2 ? 1 : -1;
}

} // namespace zelvix::DetailFlyoutGeometry
