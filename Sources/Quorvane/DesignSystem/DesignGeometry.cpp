/*
 * Adapts QML calls to the C++ functions that do the calculating. Width and height pairs become a
 * QSizeF, chart segments are reduced to their plain values, and the callee's result goes back to
 * QML. Between calls the object holds nothing but the two helper objects made in its constructor.
 */
#include "DesignGeometry.h"

#include "design/ChartGeometry.h"
#include "HeroValue.h"
#include "Proportions.h"

#include <QPointF>
#include <QSizeF>

namespace zelvix {
namespace {

// Gives one value per segment in the same order, zeros included, so a result can be matched to its
// segment by index.
QList<double> segmentValues(const QList<ChartSegment>& segments)
{
    QList<double> values;
    values.reserve(segments.size());
    for (const ChartSegment& segment : segments)
        values.append(segment.value);
    return values;
}

} // namespace

// Both helpers are children of this object, so Qt deletes them with it and the stored pointers
// stay valid as long as it lives.
DesignGeometry::DesignGeometry(QObject* parent)
    : QObject(parent), m_flowSteps(new DesignFlowSteps(this)), m_tabStrip(new DesignTabStrip(this))
{
}

QList<QPointF> DesignGeometry::gradientAreaChartPoints(const QList<qreal>& values, qreal width,
                                                       qreal height) const
{
    return ChartGeometry::gradientAreaChartPoints(values, QSizeF(width, height));
}

QList<QPointF> DesignGeometry::miniTrendPoints(const QList<qreal>& values, qreal width, qreal height) const
{
    return ChartGeometry::miniTrendPoints(values, QSizeF(width, height));
}

QList<QPointF> DesignGeometry::sparklinePoints(const QList<qreal>& values, qreal width, qreal height) const
{
    return ChartGeometry::sparklinePoints(values, QSizeF(width, height));
}

QList<QPointF> DesignGeometry::trimmed(const QList<QPointF>& points, qreal progress) const
{
    return ChartGeometry::trimmed(points, progress);
}

QList<QPointF> DesignGeometry::areaUnder(const QList<QPointF>& points, qreal height) const
{
    return ChartGeometry::areaUnder(points, height);
}

qreal DesignGeometry::unitClamped(qreal value) const
{
    return Proportions::unitClamped(value);
}

qreal DesignGeometry::barShare(qreal value, qreal maximum) const
{
    return Proportions::barShare(value, maximum);
}

ChartSegment DesignGeometry::chartSegment(const QString& label, qreal value, const QColor& color) const
{
    return {label, value, color};
}

QList<Proportions::Arc> DesignGeometry::donutArcs(const QList<ChartSegment>& segments, qreal sweep) const
{
    return Proportions::donutArcs(segmentValues(segments), sweep);
}

QStringList DesignGeometry::percentTexts(const QList<ChartSegment>& segments) const
{
    const QList<double> values = segmentValues(segments);
    // The total is computed once from the whole list and handed to each call, so the texts share
    // one base.
    const double total = Proportions::total(values);
    QStringList texts;
    for (double v : values)
        texts.append(Proportions::percentText(v, total));
    return texts;
}

QList<double> DesignGeometry::stackedWidths(const QList<ChartSegment>& segments, qreal barWidth,
                                            bool appeared) const
{
    return Proportions::stackedWidths(segmentValues(segments), barWidth, appeared);
}

qreal DesignGeometry::ringGaugeLineWidth(qreal size) const
{
    return Proportions::ringGaugeLineWidth(size);
}

qreal DesignGeometry::donutLineWidth(qreal canvasWidth) const
{
    return Proportions::donutLineWidth(canvasWidth);
}

qreal DesignGeometry::statHeroFillWidth(qreal width, qreal progress) const
{
    return Proportions::statHeroFillWidth(width, progress);
}

qreal DesignGeometry::visibleStep(qreal fraction, qreal lengthPixels) const
{
    return Proportions::visibleStep(fraction, lengthPixels);
}

QList<double> DesignGeometry::rowShares(const QList<double>& naturalWidths, qreal width, qreal spacing) const
{
    return Proportions::rowShares(naturalWidths, width, spacing);
}

qreal DesignGeometry::equalRowShare(qreal width, qreal spacing, int count, int index) const
{
    // A list cannot have a negative size, and at() requires an index inside the list, so both are
    // checked before the list is built. A row with no items yet gets 0.
    if (count <= 0 || index < 0 || index >= count)
        return 0.0;
    // For count 3 and index 1 this builds the widths 1.0, 1.0, 1.0 and picks the second share.
    // Each call works out the whole row again, so its cost grows with count.
    return Proportions::rowShares(QList<double>(count, 1.0), width, spacing).at(index);
}

TextFitting::LabelFit DesignGeometry::labelFit(const QString& text, qreal width, qreal designPoints, int weight) const
{
    // The measure is made for the given weight, which has to be the weight the label is drawn
    // with; otherwise the fit would describe different text from that on screen.
    return TextFitting::fitLabel(text, width, designPoints, TextFitting::systemFontMeasure(weight));
}

TextFitting::LabelPairWidths DesignGeometry::labelPairFit(qreal available, qreal leading, qreal trailing,
                                                        qreal gap, qreal trailingFloor, qreal leadingFloor) const
{
    // The floors go in as trailing, then leading, the reverse of the two widths before them. All
    // six are plain numbers, so a swap would compile without complaint.
    return TextFitting::fitLabelPair(available, leading, trailing, gap, trailingFloor, leadingFloor);
}

bool DesignGeometry::badgeFitsBeside(qreal available, qreal leading, qreal trailing, qreal gap,
                                     qreal leadingFloor) const
{
    return TextFitting::fitsBeside(available, leading, trailing, gap, leadingFloor);
}

HeroValue DesignGeometry::parseHeroValue(const QString& value) const
{
    return HeroValue::parse(value);
}

} // namespace zelvix
