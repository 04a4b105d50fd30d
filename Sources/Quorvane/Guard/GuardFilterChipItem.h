#pragma once

#include "guard/GuardSeverityFilter.h"

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One severity chip of the findings screen: the filter it chooses and that filter's name (which
/// names the chip), its text with the count, its colour and whether it is the chosen filter.
struct GuardFilterChipItem
{
    Q_GADGET
    QML_VALUE_TYPE(guardFilterChip)
    Q_PROPERTY(zelvix::GuardSeverityFilters::GuardSeverityFilter filter MEMBER filter CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(bool isSelected MEMBER isSelected CONSTANT)

public:
    GuardSeverityFilter filter = GuardSeverityFilter::ALL;
    QString name;
    QString text;
    QColor color;
    bool isSelected = false;

    friend bool operator==(const GuardFilterChipItem&, const GuardFilterChipItem&) = default;
};

} // namespace zelvix
