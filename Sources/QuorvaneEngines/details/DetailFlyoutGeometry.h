#pragma once

#include <QRect>

#include <optional>

namespace zelvix::DetailFlyoutGeometry {

/// The flyout's width, in logical pixels.
constexpr int kWidth = 420;
/// The gap between the flyout and the window it stands beside.
constexpr int kGap = 10;
/// How close the flyout may come to an edge of the usable screen area.
constexpr int kScreenMargin = 8;
/// How far the flyout slides in from (and out to) behind its host: its width and the gap.
constexpr int kSlideDistance = kWidth + kGap;
constexpr double kCornerRadius = 16;

/// Where the open flyout rests beside `host` (the window's frame): to its left with the gap,
/// as tall as it and level with it. A host so near the left of `screenArea` (the host
/// screen without panels and docks) that the flyout would not keep 8 from that edge has it
/// on its right instead, when it keeps 8 from the right edge there (a tray at the left of
/// the screen opens its window there); with room on neither side it stays on the left, its
/// edge held 8 from the screen's, overlapping the host. Nothing is clamped vertically.
/// Without a screen the frame is used as computed. Screen coordinates, y down.
QRect restingFrame(const QRect& host, const std::optional<QRect>& screenArea);

/// The sign of the horizontal way from `resting` to `host`: 1 when the flyout rests on the
/// host's left, -1 on its right. The flyout slides in from behind its host and out to it.
int towardHost(const QRect& host, const QRect& resting);

} // namespace zelvix::DetailFlyoutGeometry
