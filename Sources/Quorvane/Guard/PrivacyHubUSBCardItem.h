/*
 * Holds what one volume card draws as a plain value that QML reads by property. The properties are
 * constant and send no change signal, so a changed card has to reach QML as a new value.
 */
#pragma once

#include "PrivacyHubUSBThreatItem.h"

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One removable volume's card: its name, the badge and the files found on it
/// (`PrivacyHubUSBThreatItem`).
struct PrivacyHubUSBCardItem
{
    Q_GADGET
    QML_VALUE_TYPE(privacyHubUsbCard)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QColor iconColor MEMBER iconColor CONSTANT)
    Q_PROPERTY(QString volumeName MEMBER volumeName CONSTANT)
    Q_PROPERTY(QString badgeText MEMBER badgeText CONSTANT)
    Q_PROPERTY(QColor badgeColor MEMBER badgeColor CONSTANT)
    Q_PROPERTY(bool hasThreats MEMBER hasThreats CONSTANT)
    Q_PROPERTY(QList<zelvix::PrivacyHubUSBThreatItem> threats MEMBER threats CONSTANT)

public:
    QString icon;
    QColor iconColor;
    QString volumeName;
    QString badgeText;
    QColor badgeColor;
    // Stored, not derived from threats, so whoever fills the card must set both consistently.
    bool hasThreats = false;
    QList<PrivacyHubUSBThreatItem> threats;

    // Compares every field, including the threats in their order.
    friend bool operator==(const PrivacyHubUSBCardItem&, const PrivacyHubUSBCardItem&) = default;
};

} // namespace zelvix
