#include "TabStripFitting.h"

#include <QFont>

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>

namespace zelvix::TabStripFitting {
namespace {

/// Widths that differ by less than this are equal (sums of fractions of a pixel).
constexpr qreal tolerance = 1e-6;

qreal sum(const QList<qreal>& values)
{
    return std::accumulate(values.begin(), values.end(), qreal(0));
}

/// The items' widths for labels (symbol and title) of `labelWidths`, or nothing when they do not
/// fit `available` (the width without the spacing between items) with the minimum padding.
std::optional<QList<qreal>> itemWidths(const QList<qreal>& labelWidths, qreal available)
{
    const qreal count = qreal(labelWidths.size());
    const qreal labels = sum(labelWidths);
    if (labels + 2 * minimumPadding * count > available + tolerance)
        return std::nullopt;
    const qreal share = available / count;
    if (*std::max_element(labelWidths.begin(), labelWidths.end()) + 2 * preferredPadding <= share + tolerance)
        return QList<qreal>(labelWidths.size(), share);
    // Every label gets the same padding, as much as there is room for.
    const qreal room = (available - labels) / count;
    QList<qreal> widths;
    for (qreal label : labelWidths)
        widths << label + room;
    return widths;
}

TabStripFit layout(const QList<qreal>& titleWidths, qreal points, bool icons, const QList<qreal>& widths)
{
    TabStripFit fit;
    fit.titlePoints = points;
    fit.showsIcons = icons;
    fit.itemWidths = widths;
    const qreal iconPart = icons ? iconWidth + iconSpacing : 0;
    fit.padding = std::numeric_limits<qreal>::max();
    for (qsizetype i = 0; i < widths.size(); ++i) {
        fit.titleWidths << std::max<qreal>(0, widths[i] - 2 * minimumPadding - iconPart);
        fit.elided << (titleWidths[i] > fit.titleWidths.last() + tolerance);
        const qreal shown = std::min(titleWidths[i], fit.titleWidths.last());
        fit.padding = std::min(fit.padding, (widths[i] - iconPart - shown) / 2);
    }
    return fit;
}

/// Step 4: equal shares of what the items whose titles fit leave over, repeated until every
/// remaining item is too narrow for its title.
QList<qreal> cutWidths(const QList<qreal>& needs, qreal available)
{
    QList<qreal> widths(needs.size(), 0);
    QList<qsizetype> open;
    for (qsizetype i = 0; i < needs.size(); ++i)
        open << i;
    qreal left = available;
    while (!open.isEmpty()) {
        const qreal share = left / qreal(open.size());
        QList<qsizetype> still;
        for (qsizetype i : open) {
            if (needs[i] <= share + tolerance) {
                widths[i] = needs[i];
                left -= needs[i];
            } else {
                still << i;
            }
        }
        if (still.size() == open.size()) {
            for (qsizetype i : open)
                widths[i] = std::max<qreal>(0, share);
            break;
        }
        open = still;
    }
    return widths;
}

} // namespace

TabStripFit fit(const QStringList& titles, qreal width, const TextFitting::Measure& measure)
{
    if (titles.isEmpty())
        return {titlePoints, true, preferredPadding, {}, {}, {}};
    const qreal available = std::max<qreal>(0, width - itemSpacing * qreal(titles.size() - 1));
    const QList<qreal> sizes = TextFitting::sizesFrom(titlePoints);
    for (bool icons : {true, false}) {
        for (qreal points : sizes) {
            QList<qreal> titleWidths;
            QList<qreal> labelWidths;
            for (const QString& title : titles) {
                titleWidths << measure(title, points);
                labelWidths << titleWidths.last() + (icons ? iconWidth + iconSpacing : 0);
            }
            if (const auto widths = itemWidths(labelWidths, available))
                return layout(titleWidths, points, icons, *widths);
        }
    }
    const qreal points = sizes.last();
    QList<qreal> titleWidths;
    QList<qreal> needs;
    for (const QString& title : titles) {
        titleWidths << measure(title, points);
        needs << titleWidths.last() + 2 * minimumPadding;
    }
    return layout(titleWidths, points, false, cutWidths(needs, available));
}

qreal naturalWidth(const QStringList& titles, const TextFitting::Measure& measure)
{
    if (titles.isEmpty())
        return 0;
    qreal width = itemSpacing * qreal(titles.size() - 1);
    for (const QString& title : titles)
        width += measure(title, titlePoints) + iconWidth + iconSpacing + 2 * preferredPadding;
    return width;
}

TextFitting::Measure titleMeasure()
{
    return TextFitting::systemFontMeasure(QFont::DemiBold);
}

} // namespace zelvix::TabStripFitting
