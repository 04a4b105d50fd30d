#pragma once

#include "PrivacyHubDormantRowItem.h"
#include "PrivacyHubGrantRowItem.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The privacy grants section: the Full Disk Access notice, the dormant grants card
/// (`hasDormantTitle`; `PrivacyHubDormantRowItem` rows), the title and the grant rows
/// (`PrivacyHubGrantRowItem`), and the placeholder.
struct PrivacyHubTCCSectionItem
{
    Q_GADGET
    QML_VALUE_TYPE(privacyHubTccSection)
    Q_PROPERTY(bool showsFullDiskAccessNotice MEMBER showsFullDiskAccessNotice CONSTANT)
    Q_PROPERTY(QString dormantTitle MEMBER dormantTitle CONSTANT)
    Q_PROPERTY(bool hasDormantTitle MEMBER hasDormantTitle CONSTANT)
    Q_PROPERTY(QList<zelvix::PrivacyHubDormantRowItem> dormantRows MEMBER dormantRows CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QList<zelvix::PrivacyHubGrantRowItem> rows MEMBER rows CONSTANT)
    Q_PROPERTY(bool showsPlaceholder MEMBER showsPlaceholder CONSTANT)

public:
    bool showsFullDiskAccessNotice = false;
    QString dormantTitle;
    bool hasDormantTitle = false;
    QList<PrivacyHubDormantRowItem> dormantRows;
    QString title;
    QList<PrivacyHubGrantRowItem> rows;
    bool showsPlaceholder = false;

    friend bool operator==(const PrivacyHubTCCSectionItem&, const PrivacyHubTCCSectionItem&) = default;
};

} // namespace zelvix
