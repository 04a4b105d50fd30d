#pragma once

#include "PrivacyHubExtensionCardItem.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The browser extensions section: its title, whether a scan runs, the cards
/// (`PrivacyHubExtensionCardItem`) and the text without any.
struct PrivacyHubExtensionsSectionItem
{
    Q_GADGET
    QML_VALUE_TYPE(privacyHubExtensionsSection)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(bool isScanning MEMBER isScanning CONSTANT)
    Q_PROPERTY(QList<zelvix::PrivacyHubExtensionCardItem> cards MEMBER cards CONSTANT)
    Q_PROPERTY(QString emptyText MEMBER emptyText CONSTANT)

public:
    QString title;
    bool isScanning = false;
    QList<PrivacyHubExtensionCardItem> cards;
    QString emptyText;

    friend bool operator==(const PrivacyHubExtensionsSectionItem&, const PrivacyHubExtensionsSectionItem&) = default;
};

} // namespace zelvix
