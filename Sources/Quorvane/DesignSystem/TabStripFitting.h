#pragma once

#include "SymbolIcon.h"
#include "TextFitting.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// How the tab strip lays its items out in a given width.
struct TabStripFit
{
    Q_GADGET
    QML_VALUE_TYPE(tabStripFit)
    Q_PROPERTY(qreal titlePoints MEMBER titlePoints CONSTANT)
    Q_PROPERTY(bool showsIcons MEMBER showsIcons CONSTANT)
    Q_PROPERTY(qreal padding MEMBER padding CONSTANT)
    Q_PROPERTY(QList<qreal> itemWidths MEMBER itemWidths CONSTANT)
    Q_PROPERTY(QList<qreal> titleWidths MEMBER titleWidths CONSTANT)
    Q_PROPERTY(QList<bool> elided MEMBER elided CONSTANT)

public:
    /// The size of every title, in interface points.
    qreal titlePoints = 0;
    /// The items show their symbols before the titles.
    bool showsIcons = true;
    /// The least space between an item's edge and its label, on either side.
    qreal padding = 0;
    /// One width per item; with the spacing between them they fill the strip.
    QList<qreal> itemWidths;
    /// The widest each title may be drawn (its item without padding and symbol).
    QList<qreal> titleWidths;
    /// Titles cut at their end, which show their full text as the tooltip.
    QList<bool> elided;

    bool operator==(const TabStripFit&) const = default;
};

/// The tab strip's rule for keeping every label whole and clear of its neighbours, in any
/// language. Each item's label is its symbol, 5 pt of space and its title, centred with at least
/// `minimumPadding` on both sides, so the selected pill always holds its label with room to
/// spare. In order, while the labels do not fit:
/// 1. the items share the width equally when every label fits such a share with
///    `preferredPadding`; else each item takes its label's width and an equal share of what
///    is left over as its padding, down to `minimumPadding`;
/// 2. the titles shrink in half points from 11.5 pt, never below 10 pt;
/// 3. the symbols are dropped (the titles taking the largest size that fits then);
/// 4. at 10 pt without symbols, the titles that cannot fit are cut at their end: every item
///    whose title fits an equal share of what the others leave keeps it whole.
namespace TabStripFitting {

inline constexpr qreal itemSpacing = 3;
/// The symbols are 11 pt; the item that draws one is wider than that.
inline constexpr qreal iconPoints = 11;
inline constexpr qreal iconWidth = iconPoints * SymbolIcon::drawingScale;
inline constexpr qreal iconSpacing = 5;
inline constexpr qreal titlePoints = 11.5;
inline constexpr qreal preferredPadding = 10;
inline constexpr qreal minimumPadding = 4;

/// Fits `titles` into `width` (the strip without its own 4 pt padding), measuring each title
/// at a size with `measure`.
TabStripFit fit(const QStringList& titles, qreal width, const TextFitting::Measure& measure);

/// The width the strip's items want (symbols, titles at 11.5 pt, the preferred padding and the
/// spacing): what it takes when nothing gives it a width.
qreal naturalWidth(const QStringList& titles, const TextFitting::Measure& measure);

/// The measure of the strip's titles: the system font, semibold.
TextFitting::Measure titleMeasure();

} // namespace TabStripFitting
} // namespace zelvix
