#pragma once

#include "guard/GuardTCCService.h"
#include "PrivacyHubSignatureItem.h"

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One privacy grant as its row draws it: the program, the service (its label and case), the
/// suspicion and its reason (`hasReason`), the program's signature and whether the grant can be
/// reset.
struct PrivacyHubGrantRowItem
{
    Q_GADGET
    QML_VALUE_TYPE(privacyHubGrantRow)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QColor iconColor MEMBER iconColor CONSTANT)
    Q_PROPERTY(QString clientIdentifier MEMBER clientIdentifier CONSTANT)
    Q_PROPERTY(bool isSuspicious MEMBER isSuspicious CONSTANT)
    Q_PROPERTY(QString serviceLabel MEMBER serviceLabel CONSTANT)
    Q_PROPERTY(QString reason MEMBER reason CONSTANT)
    Q_PROPERTY(bool hasReason MEMBER hasReason CONSTANT)
    Q_PROPERTY(zelvix::PrivacyHubSignatureItem signature MEMBER signature CONSTANT)
    Q_PROPERTY(zelvix::GuardTCCServices::GuardTCCService service MEMBER service CONSTANT)
    Q_PROPERTY(bool canReset MEMBER canReset CONSTANT)

public:
    QString id;
    QString icon;
    QColor iconColor;
    QString clientIdentifier;
    bool isSuspicious = false;
    QString serviceLabel;
    QString reason;
    bool hasReason = false;
    PrivacyHubSignatureItem signature;
    GuardTCCService service = GuardTCCService::CAMERA;
    bool canReset = false;

    friend bool operator==(const PrivacyHubGrantRowItem&, const PrivacyHubGrantRowItem&) = default;
};

} // namespace zelvix
