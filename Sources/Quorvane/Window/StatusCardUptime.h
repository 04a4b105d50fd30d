#pragma once

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The status card's uptime line as QML draws it: its text (empty while the uptime is unknown)
/// and colour.
struct StatusCardUptime
{
    Q_GADGET
    QML_VALUE_TYPE(statusCardUptime)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)

public:
    QString text;
    QColor color;

    friend bool operator==(const StatusCardUptime&, const StatusCardUptime&) = default;
};

} // namespace zelvix
