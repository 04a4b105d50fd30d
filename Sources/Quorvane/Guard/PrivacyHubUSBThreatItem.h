#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One file a removable volume should not carry, with what it is.
struct PrivacyHubUSBThreatItem
{
    Q_GADGET
    QML_VALUE_TYPE(privacyHubUsbThreat)
    Q_PROPERTY(QString fileName MEMBER fileName CONSTANT)
    Q_PROPERTY(QString description MEMBER description CONSTANT)

public:
    QString fileName;
    QString description;

    friend bool operator==(const PrivacyHubUSBThreatItem&, const PrivacyHubUSBThreatItem&) = default;
};

} // namespace zelvix
