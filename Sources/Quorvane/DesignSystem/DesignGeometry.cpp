#include "DesignGeometry.h"

#include "ChartGeometry.h"
#include "FlowStep.h"
#include "HeroValue.h"
#include "Proportions.h"
#include "TabStripFitting.h"

#include <QPointF>
#include <QSizeF>

namespace zelvix {
namespace {

QList<double> numbers(const QVariantList& values)
{
    QList<double> result;
    result.reserve(values.size());
    for (const QVariant& v : values)
        result.append(v.toDouble());
    return result;
}

QList<QPointF> pointsFrom(const QVariantList& values)
{
    QList<QPointF> result;
    result.reserve(values.size());
    for (const QVariant& v : values)
        result.append(v.toPointF());
    return result;
}

template <typename T> QVariantList variants(const QList<T>& values)
{
    QVariantList result;
    result.reserve(values.size());
    for (const T& value : values)
        result.append(value);
    return result;
}

std::optional<QString> optionalText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toString();
}

} // namespace

DesignGeometry::DesignGeometry(QObject* parent) : QObject(parent) {}

QVariantList DesignGeometry::gradientAreaChartPoints(const QVariantList& values, qreal width,
                                                     qreal height) const
{
    return variants(ChartGeometry::gradientAreaChartPoints(numbers(values), QSizeF(width, height)));
}

QVariantList DesignGeometry::miniTrendPoints(const QVariantList& values, qreal width, qreal height) const
{
    return variants(ChartGeometry::miniTrendPoints(numbers(values), QSizeF(width, height)));
}

QVariantList DesignGeometry::sparklinePoints(const QVariantList& values, qreal width, qreal height) const
{
    return variants(ChartGeometry::sparklinePoints(numbers(values), QSizeF(width, height)));
}

QVariantList DesignGeometry::trimmed(const QVariantList& points, qreal progress) const
{
    return variants(ChartGeometry::trimmed(pointsFrom(points), progress));
}

QVariantList DesignGeometry::areaUnder(const QVariantList& points, qreal height) const
{
    return variants(ChartGeometry::areaUnder(pointsFrom(points), height));
}

qreal DesignGeometry::unitClamped(qreal value) const
{
    return Proportions::unitClamped(value);
}

qreal DesignGeometry::barShare(qreal value, qreal maximum) const
{
    return Proportions::barShare(value, maximum);
}

QList<Proportions::Arc> DesignGeometry::donutArcs(const QVariantList& values, qreal sweep) const
{
    return Proportions::donutArcs(numbers(values), sweep);
}

QStringList DesignGeometry::percentTexts(const QVariantList& values) const
{
    const QList<double> list = numbers(values);
    const double total = Proportions::total(list);
    QStringList texts;
    for (double v : list)
        texts.append(Proportions::percentText(v, total));
    return texts;
}

QVariantList DesignGeometry::stackedWidths(const QVariantList& values, qreal barWidth, bool appeared) const
{
    QVariantList widths;
    for (double w : Proportions::stackedWidths(numbers(values), barWidth, appeared))
        widths.append(w);
    return widths;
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

TabStripFit DesignGeometry::tabStripFit(const QStringList& titles, qreal width) const
{
    return TabStripFitting::fit(titles, width, TabStripFitting::titleMeasure());
}

qreal DesignGeometry::tabStripNaturalWidth(const QStringList& titles) const
{
    return TabStripFitting::naturalWidth(titles, TabStripFitting::titleMeasure());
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

FlowStepItem DesignGeometry::flowStep(const QString& title, const QVariant& value, const QVariant& systemImage,
                                      const QString& state) const
{
    const FlowStep step(title, optionalText(value), optionalText(systemImage),
                        FlowStepStates::fromRawValue(state).value_or(FlowStepState::pending));
    return step.item();
}

QList<FlowStepItem> DesignGeometry::flowStepperRows(const QList<FlowStepItem>& steps, int activeIndex) const
{
    QList<FlowStepItem> rows = steps;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        rows[i].state = FlowStepStates::rawValue(FlowStepStates::forPosition(i, activeIndex));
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
