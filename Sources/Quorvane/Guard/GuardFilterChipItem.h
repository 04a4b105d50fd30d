#pragma once

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One severity chip of the findings screen: the severity's raw value (empty for all), its text
/// with the count, its colour and whether it is the chosen filter.
struct GuardFilterChipItem
{
    Q_GADGET
    QML_VALUE_TYPE(guardFilterChip)
    Q_PROPERTY(QString severity MEMBER severity CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(bool isSelected MEMBER isSelected CONSTANT)

public:
    QString severity;
    QString text;
    QColor color;
    bool isSelected = false;

    friend bool operator==(const GuardFilterChipItem&, const GuardFilterChipItem&) = default;
};

} // namespace zelvix
