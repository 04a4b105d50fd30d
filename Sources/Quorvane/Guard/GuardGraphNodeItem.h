/*
 * A plain record of texts and a color that QML reads as a value type; the properties are declared
 * constant, so a changed node reaches QML as a new value.
 */
#pragma once

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One step of a finding's threat chain as it draws (`GuardThreatGraphPresenter::nodes`).
struct GuardGraphNodeItem
{
    Q_GADGET
    QML_VALUE_TYPE(guardGraphNode)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QString details MEMBER details CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString badge MEMBER badge CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)

public:
    QString title;
    QString subtitle;
    QString details;
    QString icon;
    QString badge;
    QColor color;

    // Compares member by member, so one differing text or color makes two nodes unequal.
    friend bool operator==(const GuardGraphNodeItem&, const GuardGraphNodeItem&) = default;
};

} // namespace zelvix
