#pragma once

#include <QRect>

#include <optional>

namespace zelvix::DetailFlyoutGeometry {

/// The flyout's width, in logical pixels.
constexpr int kWidth = 420;
/// The gap between the flyout and the window it stands beside.
constexpr int kGap = 10;
/// How close the flyout may come to the left edge of the usable screen area.
constexpr int kScreenMargin = 8;
/// How far the flyout slides in from (and out to) the right: its width and the gap.
constexpr int kSlideDistance = kWidth + kGap;
constexpr double kCornerRadius = 16;

/// Where the open flyout rests beside `host` (the window's frame): to its left with the gap,
/// as tall as it and level with it. The left edge is kept at least 8 from the left of
/// `screenArea` (the host screen without panels and docks), overlapping the host near that
/// edge; nothing else is clamped. Without a screen the frame is used as computed. Screen
/// coordinates, y down.
QRect restingFrame(const QRect& host, const std::optional<QRect>& screenArea);

} // namespace zelvix::DetailFlyoutGeometry
