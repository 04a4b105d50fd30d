/*
 * Carries one profile card's display data into QML as a plain value, with the severity badge
 * nested as a value of its own.
 */
#pragma once

#include "PrivacyHubSeverityItem.h"

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One configuration profile the report flags, with its severity badge and reasons.
struct PrivacyHubProfileCardItem
{
    // CONSTANT leaves the properties read-only in QML, so a change reaches the view as a whole new
    // card value.
    Q_GADGET
    QML_VALUE_TYPE(privacyHubProfileCard)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString profileName MEMBER profileName CONSTANT)
    Q_PROPERTY(zelvix::PrivacyHubSeverityItem severity MEMBER severity CONSTANT)
    Q_PROPERTY(QString identifierLine MEMBER identifierLine CONSTANT)
    Q_PROPERTY(QStringList reasons MEMBER reasons CONSTANT)

public:
    QString id;
    QString profileName;
    PrivacyHubSeverityItem severity;
    QString identifierLine;
    QStringList reasons;

    friend bool operator==(const PrivacyHubProfileCardItem&, const PrivacyHubProfileCardItem&) = default;
};

} // namespace zelvix
