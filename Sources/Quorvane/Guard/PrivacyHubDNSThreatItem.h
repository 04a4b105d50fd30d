#pragma once

#include "PrivacyHubSeverityItem.h"

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One fault of the name resolution or the hosts file, with its severity badge.
struct PrivacyHubDNSThreatItem
{
    Q_GADGET
    QML_VALUE_TYPE(privacyHubDnsThreat)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString details MEMBER details CONSTANT)
    Q_PROPERTY(zelvix::PrivacyHubSeverityItem severity MEMBER severity CONSTANT)

public:
    QString id;
    QString title;
    QString details;
    PrivacyHubSeverityItem severity;

    friend bool operator==(const PrivacyHubDNSThreatItem&, const PrivacyHubDNSThreatItem&) = default;
};

} // namespace zelvix
