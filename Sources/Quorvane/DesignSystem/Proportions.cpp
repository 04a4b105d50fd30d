/*
 * Holds the arithmetic that turns values into fractions, angles and widths for bars, rings and
 * rows. The functions keep no state; those that take shares of a list divide by a sum that is kept
 * above zero.
 */
#include "Proportions.h"

#include "texts/TextFormatter.h"

#include <algorithm>
#include <cmath>

namespace zelvix::Proportions {

double unitClamped(double value)
{
    // Comparisons with NaN are false, so std::min and std::max would pass it through.
    if (std::isnan(value))
        return 0.0;
    return std::max(std::min(value, 1.0), 0.0);
}

double total(const QList<double>& values)
{
    double sum = 0.0;
    for (double v : values)
        sum += v;
    return std::max(sum, kMinimumTotal);
}

double barShare(double value, double maximum)
{
    return unitClamped(value / std::max(maximum, kMinimumTotal));
}

QString percentText(double value, double total)
{
    return TextFormatter::format(QStringLiteral("%.0f%%"), {value / total * 100.0});
}

QList<Arc> donutArcs(const QList<double>& values, double sweep)
{
    QList<Arc> arcs;
    arcs.reserve(values.size());
    const double sum = total(values);
    double angle = -90.0;
    for (double v : values) {
        const double end = angle + v / sum * sweep * 360.0;
        // Values 1 and 3 with a sweep of 1 give arcs from −90° to 0° and from 0° to 270°; each
        // starts exactly where the last ended, so no gap opens.
        arcs.append({angle, end});
        angle = end;
    }
    return arcs;
}

QList<double> stackedWidths(const QList<double>& values, double barWidth, bool appeared)
{
    QList<double> widths;
    widths.reserve(values.size());
    const double sum = total(values);
    for (double v : values)
        widths.append(appeared ? barWidth * v / sum : 0.0);
    return widths;
}

double ringGaugeLineWidth(double size)
{
    return std::max(3.0, 0.09 * size);
}

double donutLineWidth(double canvasWidth)
{
    return std::max(4.0, 0.32 * (0.4 * canvasWidth));
}

double statHeroFillWidth(double width, double progress)
{
    // The minimum holds at zero progress too, so a sliver of 2.5 stays visible.
    return std::max(2.5, std::round(width * unitClamped(progress)));
}

double visibleStep(double fraction, double lengthPixels)
{
    const double clamped = unitClamped(fraction);
    // The negated comparison also catches a length that is NaN.
    if (!(lengthPixels >= 1.0) || !std::isfinite(lengthPixels))
        return clamped;
    const double steps = std::round(lengthPixels);
    // On 100 pixels, 0.503 becomes 50 steps and so 0.5.
    return std::round(clamped * steps) / steps;
}

QList<double> rowShares(const QList<double>& naturalWidths, double width, double spacing)
{
    QList<double> weights;
    double sum = 0.0;
    for (double w : naturalWidths) {
        // Negative, infinite and NaN widths count as 0 and cannot spoil the sum.
        const double whole = std::isfinite(w) && w > 0.0 ? std::ceil(w) : 0.0;
        weights.append(whole);
        sum += whole;
    }
    if (sum <= 0.0) {
        // With no usable width, equal weights share the row; for an empty list the sum stays 0,
        // and the return below comes before any division by it.
        weights.fill(1.0);
        sum = weights.size();
    }
    QList<double> shares;
    if (weights.isEmpty())
        return shares;
    const double available = std::max(0.0, width - spacing * (weights.size() - 1));
    // Rounding where each item ends, not each width, keeps the total exact.
    double covered = 0.0;
    double end = 0.0;
    for (double w : weights) {
        covered += w;
        // Three equal weights over 100 end at 33, 67 and 100, giving shares of 33, 34 and 33.
        const double nextEnd = std::round(covered * available / sum);
        shares.append(nextEnd - end);
        end = nextEnd;
    }
    return shares;
}

} // namespace zelvix::Proportions
