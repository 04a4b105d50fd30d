#include "clipboard/ClipboardPanelGeometry.h"

#include <algorithm>

namespace zelvix::ClipboardPanelGeometry {

QRect restingFrame(const QRect& screenFrame, const QRect& visibleFrame)
{
    const int width = std::min(screenFrame.width() - kScreenMargin, kMaximumWidth);
    const int x = screenFrame.x() + (screenFrame.width() - width) / 2;
    // QRect::bottom() is the last row inside; the usable area ends one row below it.
    const int visibleEnd = visibleFrame.y() + visibleFrame.height();
    return QRect(x, visibleEnd - kBottomGap - kHeight, width, kHeight);
}

QRect openingStartFrame(const QRect& resting)
{
    return resting.translated(0, resting.height());
}

QRect closingEndFrame(const QRect& current)
{
    return current.translated(0, current.height() + kCloseOvershoot);
}

} // namespace zelvix::ClipboardPanelGeometry
