/*
 * Fits single-line labels into a width by plain arithmetic, keeping nothing between calls.
 * fitLabel tries the sizes of sizesFrom, largest first, with the measure it is given; the two pair
 * functions work on widths measured beforehand.
 */
#include "TextFitting.h"

#include "LiquidGlassTypography.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace zelvix::TextFitting {

Measure systemFontMeasure(int weight)
{
    return [weight](const QString& text, qreal points) {
        QFont font = LiquidGlassTypography::systemFont(points, weight);
        // A QML Text rounds its point size to half points before it lays its line out.
        font.setPointSizeF(std::round(font.pointSizeF() * 2) / 2);
        return std::ceil(QFontMetricsF(font).horizontalAdvance(text));
    };
}

QList<qreal> sizesFrom(qreal designPoints, qreal minimumPoints)
{
    // Taking off 1e-9 before the floor keeps a design size already on the half-point grid from
    // being listed twice: 11.5 gives 11.5, 11, 10.5, 10.
    QList<qreal> sizes{designPoints};
    // Half-point steps below the design size; a size within a hair of the minimum is the minimum.
    for (qreal points = std::floor(designPoints / pointStep - 1e-9) * pointStep;
         points >= minimumPoints - 1e-9; points -= pointStep)
        sizes << std::max(points, minimumPoints);
    return sizes;
}

LabelFit fitLabel(const QString& text, qreal width, qreal designPoints, const Measure& measure)
{
    const QList<qreal> sizes = sizesFrom(designPoints);
    for (qreal points : sizes)
        if (measure(text, points) <= width)
            return {points, false};
    return {sizes.last(), true};
}

LabelPairWidths fitLabelPair(qreal available, qreal leading, qreal trailing, qreal gap, qreal trailingFloor,
                             qreal leadingFloor)
{
    available = std::max<qreal>(0, available);
    leading = std::max<qreal>(0, leading);
    trailing = std::max<qreal>(0, trailing);
    // Without a badge the gap goes too, so a lone name can use the full width.
    const qreal spacing = trailing > 0 ? std::max<qreal>(0, gap) : 0;
    const qreal keptTrailing = std::min(trailing, std::max<qreal>(0, trailingFloor));
    const qreal keptLeading = std::min(leading, std::max<qreal>(0, leadingFloor));
    LabelPairWidths widths;
    // With 100 available, a name of 90, a badge of 40, a gap of 5 and floors of 20 (badge) and 30
    // (name), the name gets 75 and the badge 20.
    widths.leading =
        std::min({leading, available, std::max(keptLeading, available - spacing - keptTrailing)});
    widths.trailing = std::clamp(available - widths.leading - spacing, qreal(0), trailing);
    return widths;
}

bool fitsBeside(qreal available, qreal leading, qreal trailing, qreal gap, qreal leadingFloor)
{
    if (trailing <= 0)
        return true;
    const qreal keptLeading = std::min(std::max<qreal>(0, leading), std::max<qreal>(0, leadingFloor));
    return keptLeading + std::max<qreal>(0, gap) + trailing <= available;
}

} // namespace zelvix::TextFitting
