#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One grant not used for a long time, with its revoke button when the grant can be revoked.
struct PrivacyHubDormantRowItem
{
    Q_GADGET
    QML_VALUE_TYPE(privacyHubDormantRow)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString appName MEMBER appName CONSTANT)
    Q_PROPERTY(QString daysText MEMBER daysText CONSTANT)
    Q_PROPERTY(QString serviceLabel MEMBER serviceLabel CONSTANT)
    Q_PROPERTY(bool canRevoke MEMBER canRevoke CONSTANT)

public:
    QString id;
    QString icon;
    QString appName;
    QString daysText;
    QString serviceLabel;
    bool canRevoke = false;

    friend bool operator==(const PrivacyHubDormantRowItem&, const PrivacyHubDormantRowItem&) = default;
};

} // namespace zelvix
