#pragma once

#include "ChartSegment.h"
#include "DesignFlowSteps.h"
#include "DesignTabStrip.h"
#include "HeroValue.h"
#include "Proportions.h"
#include "TextFitting.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The geometry and value rules of the shared widgets, as QML calls them (the `DesignGeometry`
/// singleton). Each member forwards to the pure C++ functions of `ChartGeometry`,
/// `Proportions` and `HeroValue`, which the tests reach directly. Lists of numbers
/// come in as `list<real>` (the widgets hold their numbers in `list<real>` properties), points
/// go back, and come in, as lists of `point` values; the breakdown charts hand over their
/// `list<chartSegment>` whole. The flow stepper's and the tab strip's rules are the `flowSteps`
/// and `tabStrip` members.
class DesignGeometry : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    /// The flow stepper's and the tab strip's rules, each an object of its own.
    Q_PROPERTY(zelvix::DesignFlowSteps* flowSteps READ flowSteps CONSTANT)
    Q_PROPERTY(zelvix::DesignTabStrip* tabStrip READ tabStrip CONSTANT)

public:
    explicit DesignGeometry(QObject* parent = nullptr);

    Q_INVOKABLE QList<QPointF> gradientAreaChartPoints(const QList<qreal>& values, qreal width,
                                                       qreal height) const;
    Q_INVOKABLE QList<QPointF> miniTrendPoints(const QList<qreal>& values, qreal width, qreal height) const;
    Q_INVOKABLE QList<QPointF> sparklinePoints(const QList<qreal>& values, qreal width, qreal height) const;
    Q_INVOKABLE QList<QPointF> trimmed(const QList<QPointF>& points, qreal progress) const;
    Q_INVOKABLE QList<QPointF> areaUnder(const QList<QPointF>& points, qreal height) const;

    Q_INVOKABLE qreal unitClamped(qreal value) const;
    Q_INVOKABLE qreal barShare(qreal value, qreal maximum) const;
    /// A breakdown share as QML builds one (the gallery's samples).
    Q_INVOKABLE zelvix::ChartSegment chartSegment(const QString& label, qreal value, const QColor& color) const;
    /// The donut's arcs, one per segment, in the segments' order.
    Q_INVOKABLE QList<zelvix::Proportions::Arc> donutArcs(const QList<zelvix::ChartSegment>& segments,
                                                         qreal sweep) const;
    /// Each segment's share of them all, as the donut's legend shows it.
    Q_INVOKABLE QStringList percentTexts(const QList<zelvix::ChartSegment>& segments) const;
    /// The stacked bar's part widths, one per segment.
    Q_INVOKABLE QList<double> stackedWidths(const QList<zelvix::ChartSegment>& segments, qreal barWidth,
                                            bool appeared) const;
    Q_INVOKABLE qreal ringGaugeLineWidth(qreal size) const;
    Q_INVOKABLE qreal donutLineWidth(qreal canvasWidth) const;
    Q_INVOKABLE qreal statHeroFillWidth(qreal width, qreal progress) const;
    Q_INVOKABLE qreal visibleStep(qreal fraction, qreal lengthPixels) const;
    /// `Proportions::rowShares`: what a Row gives the delegates a RowLayout would have stretched.
    Q_INVOKABLE QList<double> rowShares(const QList<double>& naturalWidths, qreal width, qreal spacing) const;
    /// The `index`-th of `count` equal shares of a row (`rowShares` of equal widths); 0 outside.
    Q_INVOKABLE qreal equalRowShare(qreal width, qreal spacing, int count, int index) const;

    /// A single-line label of the system font at `weight` (a `Font.weight`) fitted into `width`
    /// (`TextFitting::fitLabel`).
    Q_INVOKABLE zelvix::TextFitting::LabelFit labelFit(const QString& text, qreal width, qreal designPoints,
                                                       int weight) const;

    /// A name and the badge after it on one line (`TextFitting::fitLabelPair`).
    Q_INVOKABLE zelvix::TextFitting::LabelPairWidths labelPairFit(qreal available, qreal leading, qreal trailing,
                                                                  qreal gap, qreal trailingFloor,
                                                                  qreal leadingFloor) const;
    /// `TextFitting::fitsBeside`: false when the badge belongs on a line of its own.
    Q_INVOKABLE bool badgeFitsBeside(qreal available, qreal leading, qreal trailing, qreal gap,
                                     qreal leadingFloor) const;

    Q_INVOKABLE zelvix::HeroValue parseHeroValue(const QString& value) const;

    DesignFlowSteps* flowSteps() const { return m_flowSteps; }
    DesignTabStrip* tabStrip() const { return m_tabStrip; }

private:
    DesignFlowSteps* m_flowSteps;
    DesignTabStrip* m_tabStrip;
};

} // namespace zelvix
