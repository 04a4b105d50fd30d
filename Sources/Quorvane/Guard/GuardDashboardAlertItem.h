/*
 * Carries one alert to QML as finished texts, a colour and a flag, so the delegate needs no
 * severity logic of its own.
 */
#pragma once

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One live alert of the overview's alert card as it draws.
struct GuardDashboardAlertItem
{
    Q_GADGET
    QML_VALUE_TYPE(guardDashboardAlert)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString message MEMBER message CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(bool showsQuarantine MEMBER showsQuarantine CONSTANT)

public:
    QString id;
    QString title;
    QString message;
    QColor color;
    // Off unless set, so a default-made alert offers no quarantine.
    bool showsQuarantine = false;

    // Compares the members in turn, colour included.
    friend bool operator==(const GuardDashboardAlertItem&, const GuardDashboardAlertItem&) = default;
};

} // namespace zelvix
