#pragma once

#include "guard/PrivacyGroup.h"
#include "PrivacyHubSectionItem.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One group of the privacy hub as a group tab, a quick-menu part or an overview block draws
/// it: the group and its case name ("system", which names the tab), title, symbol and number
/// of sections, whether its tab is lit, and its sections in order (`PrivacyHubSectionItem`
/// values; none for a tab).
struct PrivacyHubGroupItem
{
    Q_GADGET
    QML_VALUE_TYPE(privacyHubGroup)
    Q_PROPERTY(zelvix::PrivacyGroups::PrivacyGroup group MEMBER group CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(int count MEMBER count CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)
    Q_PROPERTY(QList<zelvix::PrivacyHubSectionItem> sections MEMBER sections CONSTANT)

public:
    PrivacyGroup group = PrivacyGroup::privacy;
    QString name;
    QString title;
    QString icon;
    int count = 0;
    bool selected = false;
    QList<PrivacyHubSectionItem> sections;

    friend bool operator==(const PrivacyHubGroupItem&, const PrivacyHubGroupItem&) = default;
};

} // namespace zelvix
