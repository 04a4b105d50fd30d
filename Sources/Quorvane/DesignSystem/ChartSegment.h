#pragma once

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One share of a breakdown chart (`DonutBreakdown`'s arcs, `StackedBarBreakdown`'s parts): its
/// legend label, its size against the other shares and its colour.
struct ChartSegment
{
    Q_GADGET
    QML_VALUE_TYPE(chartSegment)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(double value MEMBER value CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)

public:
    QString label;
    double value = 0;
    QColor color;

    friend bool operator==(const ChartSegment&, const ChartSegment&) = default;
};

} // namespace zelvix
