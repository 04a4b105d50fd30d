#pragma once

#include <QRect>

namespace zelvix::ClipboardPanelGeometry {

/// Height of the clipboard strip, in logical pixels.
constexpr int kHeight = 138;
/// Widest strip; narrower screens get a strip 80 narrower than the screen.
constexpr int kMaximumWidth = 760;
constexpr int kScreenMargin = 80;
/// Gap between the strip and the bottom of the usable screen area.
constexpr int kBottomGap = 10;
/// How far below its own height the closing slide moves the strip.
constexpr int kCloseOvershoot = 12;

/// Where the open strip rests: centred on `screenFrame`, 10 above the bottom of
/// `visibleFrame` (the screen without panels and docks). Screen coordinates, y down.
QRect restingFrame(const QRect& screenFrame, const QRect& visibleFrame);

/// Where the opening slide starts: one strip height below `resting`.
QRect openingStartFrame(const QRect& resting);

/// Where the closing slide ends: `current` moved down by its height plus 12.
QRect closingEndFrame(const QRect& current);

} // namespace zelvix::ClipboardPanelGeometry
