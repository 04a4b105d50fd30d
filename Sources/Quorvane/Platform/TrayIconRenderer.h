#pragma once

#include "desktop/StatusItemPresenter.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPainterPath>

#include <optional>

namespace zelvix {

/// The colours of the tray icon: a fill and an edge around every stroke, so the icon reads
/// on a panel of any colour.
struct TrayInk
{
    QColor fill;
    QColor edge;

    friend bool operator==(const TrayInk&, const TrayInk&) = default;

    /// Light ink with a dark edge: readable on light and dark panels alike. Neither the
    /// XEmbed trays nor Qt say what colour a panel draws in, so every tray gets this ink.
    static TrayInk lightWithDarkEdge();
};

namespace TrayIconRenderer {

/// One square tray icon of `side` device pixels. Trays give an icon a square slot and
/// cannot show text beside it, so with a status text the figures are stacked, one per line,
/// as large as the square allows; without one the symbol fills the square.
QImage render(const StatusItemContent& content, int side, const TrayInk& ink);

/// The outline of one line of figures in `font`, the same as `QPainterPath::addText` gives,
/// laid from outlines of its characters kept for the run.
QPainterPath figureOutline(const QString& line, const QFont& font);

/// The icon sizes worth drawing: every size from 16 to 32, the larger common ones up to 64,
/// and the tray's own (`traySide`, when it reported one), each times the screen's
/// `devicePixelRatio`, ascending.
QList<int> sides(std::optional<int> traySide, qreal devicePixelRatio);

/// An icon offering one drawing per size, so whichever size the tray host asks for is drawn
/// for that size rather than scaled; each is drawn when first asked for (`TrayIconEngine`).
QIcon icon(const StatusItemContent& content, const QList<int>& sides, const TrayInk& ink);

} // namespace TrayIconRenderer

} // namespace zelvix
