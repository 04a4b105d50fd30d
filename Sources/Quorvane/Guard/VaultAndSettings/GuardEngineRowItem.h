#pragma once

#include "design/Tint.h"
#include "TintColor.h"

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One detection engine of the settings: its name (also its row id), what it uses, its status and
/// the status chip's tint (QML reads the drawn colour).
struct GuardEngineRowItem
{
    Q_GADGET
    QML_VALUE_TYPE(guardEngineRow)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString status MEMBER status CONSTANT)
    Q_PROPERTY(QColor statusColor READ statusColor CONSTANT)

public:
    QString id;
    QString title;
    QString value;
    QString status;
    Tint statusTint = Tint::secondary;

    QColor statusColor() const { return Tints::color(statusTint); }

    friend bool operator==(const GuardEngineRowItem&, const GuardEngineRowItem&) = default;
};

} // namespace zelvix
