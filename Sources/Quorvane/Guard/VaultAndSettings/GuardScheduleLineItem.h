#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The settings' line about the next automatic scan: whether it shows, its symbol and tint name,
/// and its text.
struct GuardScheduleLineItem
{
    Q_GADGET
    QML_VALUE_TYPE(guardScheduleLine)
    Q_PROPERTY(bool shown MEMBER shown CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString iconTint MEMBER iconTint CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)

public:
    bool shown = false;
    QString icon;
    QString iconTint;
    QString text;

    friend bool operator==(const GuardScheduleLineItem&, const GuardScheduleLineItem&) = default;
};

} // namespace zelvix
