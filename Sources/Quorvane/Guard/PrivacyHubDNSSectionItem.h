#pragma once

#include "PrivacyHubDNSThreatItem.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The name resolution and hosts file section: the status line (`hasStatusLine`, absent before a
/// report), the resolvers, the faults (`PrivacyHubDNSThreatItem`), the clean card and whether the
/// cache is being flushed.
struct PrivacyHubDNSSectionItem
{
    Q_GADGET
    QML_VALUE_TYPE(privacyHubDnsSection)
    Q_PROPERTY(QString statusLine MEMBER statusLine CONSTANT)
    Q_PROPERTY(bool hasStatusLine MEMBER hasStatusLine CONSTANT)
    Q_PROPERTY(QStringList resolvers MEMBER resolvers CONSTANT)
    Q_PROPERTY(bool showsResolvers MEMBER showsResolvers CONSTANT)
    Q_PROPERTY(QList<zelvix::PrivacyHubDNSThreatItem> threats MEMBER threats CONSTANT)
    Q_PROPERTY(bool showsCleanCard MEMBER showsCleanCard CONSTANT)
    Q_PROPERTY(bool isFlushing MEMBER isFlushing CONSTANT)

public:
    QString statusLine;
    bool hasStatusLine = false;
    QStringList resolvers;
    bool showsResolvers = false;
    QList<PrivacyHubDNSThreatItem> threats;
    bool showsCleanCard = false;
    bool isFlushing = false;

    friend bool operator==(const PrivacyHubDNSSectionItem&, const PrivacyHubDNSSectionItem&) = default;
};

} // namespace zelvix
