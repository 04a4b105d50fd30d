#pragma once

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One row of the hardware section's recent camera and microphone use: the device symbol, the
/// program, the device and time, and the badge (lit while the use goes on).
struct PrivacyHubEventRowItem
{
    Q_GADGET
    QML_VALUE_TYPE(privacyHubEventRow)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QColor iconColor MEMBER iconColor CONSTANT)
    Q_PROPERTY(QString processName MEMBER processName CONSTANT)
    Q_PROPERTY(QString detailText MEMBER detailText CONSTANT)
    Q_PROPERTY(QString badgeText MEMBER badgeText CONSTANT)
    Q_PROPERTY(bool isActive MEMBER isActive CONSTANT)

public:
    QString icon;
    QColor iconColor;
    QString processName;
    QString detailText;
    QString badgeText;
    bool isActive = false;

    friend bool operator==(const PrivacyHubEventRowItem&, const PrivacyHubEventRowItem&) = default;
};

} // namespace zelvix
