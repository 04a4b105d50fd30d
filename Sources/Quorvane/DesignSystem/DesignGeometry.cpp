#include "DesignGeometry.h"

#include "ChartGeometry.h"
#include "EnumCases.h"
#include "FlowStep.h"
#include "HeroValue.h"
#include "Proportions.h"
#include "TabStripFitting.h"

#include <QPointF>
#include <QSizeF>

namespace zelvix {
namespace {

std::optional<QString> optionalText(const QString& value)
{
    if (value.isEmpty())
        return std::nullopt;
    return value;
}

QList<double> segmentValues(const QList<ChartSegment>& segments)
{
    QList<double> values;
    values.reserve(segments.size());
    for (const ChartSegment& segment : segments)
        values.append(segment.value);
    return values;
}

QStringList itemTitles(const QList<TabStripItem>& items)
{
    QStringList titles;
    titles.reserve(items.size());
    for (const TabStripItem& item : items)
        titles.append(item.title);
    return titles;
}

} // namespace

DesignGeometry::DesignGeometry(QObject* parent) : QObject(parent) {}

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
    if (count <= 0 || index < 0 || index >= count)
        return 0.0;
    return Proportions::rowShares(QList<double>(count, 1.0), width, spacing).at(index);
}

TabStripItem DesignGeometry::tabStripItem(int tab, const QString& icon, const QString& title) const
{
    return {tab, icon, title};
}

TabStripFit DesignGeometry::tabStripFit(const QList<TabStripItem>& items, qreal width) const
{
    return TabStripFitting::fit(itemTitles(items), width, TabStripFitting::titleMeasure());
}

qreal DesignGeometry::tabStripNaturalWidth(const QList<TabStripItem>& items) const
{
    return TabStripFitting::naturalWidth(itemTitles(items), TabStripFitting::titleMeasure());
}

TextFitting::LabelFit DesignGeometry::labelFit(const QString& text, qreal width, qreal designPoints, int weight) const
{
    return TextFitting::fitLabel(text, width, designPoints, TextFitting::systemFontMeasure(weight));
}

TextFitting::LabelPairWidths DesignGeometry::labelPairFit(qreal available, qreal leading, qreal trailing,
                                                        qreal gap, qreal trailingFloor, qreal leadingFloor) const
{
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

FlowStepItem DesignGeometry::flowStep(const QString& title, const QString& value, const QString& systemImage,
                                      FlowStepState state) const
{
    // QML hands enum cases over as numbers, so any number can arrive.
    const FlowStep step(title, optionalText(value), optionalText(systemImage),
                        isCase(FlowStepStates::allCases, state) ? state : FlowStepState::Pending);
    return step.item();
}

QList<FlowStepItem> DesignGeometry::flowStepperRows(const QList<FlowStepItem>& steps, int activeIndex) const
{
    QList<FlowStepItem> rows = steps;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        rows[i].state = FlowStepStates::forPosition(i, activeIndex);
        rows[i].isLast = i == rows.size() - 1;
    }
    return rows;
}

bool DesignGeometry::isLastFlowStep(const QList<FlowStepItem>& steps, int index) const
{
    if (index < 0 || index >= steps.size())
        return false;
    return steps[index].id == steps.last().id;
}

} // namespace zelvix
