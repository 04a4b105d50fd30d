#pragma once

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One entry of a page's legend: its dot's colour, its label and its figure.
struct LegendEntry
{
    Q_GADGET
    QML_VALUE_TYPE(legendEntry)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)

public:
    QString label;
    QString value;
    QColor color;

    friend bool operator==(const LegendEntry&, const LegendEntry&) = default;
};

} // namespace zelvix
