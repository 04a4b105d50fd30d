#pragma once

#include "PrivacyHubConnectionCardItem.h"
#include "PrivacyHubStatItem.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The network connections section: its title, whether a refresh runs, the counters
/// (`PrivacyHubStatItem`), the cards (`PrivacyHubConnectionCardItem`), the text without any and the
/// note on other users' programs (`hasNotExaminedText`).
struct PrivacyHubNetworkSectionItem
{
    Q_GADGET
    QML_VALUE_TYPE(privacyHubNetworkSection)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(bool isLoading MEMBER isLoading CONSTANT)
    Q_PROPERTY(QList<zelvix::PrivacyHubStatItem> badges MEMBER badges CONSTANT)
    Q_PROPERTY(QList<zelvix::PrivacyHubConnectionCardItem> cards MEMBER cards CONSTANT)
    Q_PROPERTY(QString emptyText MEMBER emptyText CONSTANT)
    Q_PROPERTY(QString notExaminedText MEMBER notExaminedText CONSTANT)
    Q_PROPERTY(bool hasNotExaminedText MEMBER hasNotExaminedText CONSTANT)

public:
    QString title;
    bool isLoading = false;
    QList<PrivacyHubStatItem> badges;
    QList<PrivacyHubConnectionCardItem> cards;
    QString emptyText;
    QString notExaminedText;
    bool hasNotExaminedText = false;

    friend bool operator==(const PrivacyHubNetworkSectionItem&, const PrivacyHubNetworkSectionItem&) = default;
};

} // namespace zelvix
