#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>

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
    Q_PROPERTY(QVariantList badges MEMBER badges CONSTANT)
    Q_PROPERTY(QVariantList cards MEMBER cards CONSTANT)
    Q_PROPERTY(QString emptyText MEMBER emptyText CONSTANT)
    Q_PROPERTY(QString notExaminedText MEMBER notExaminedText CONSTANT)
    Q_PROPERTY(bool hasNotExaminedText MEMBER hasNotExaminedText CONSTANT)

public:
    QString title;
    bool isLoading = false;
    QVariantList badges;
    QVariantList cards;
    QString emptyText;
    QString notExaminedText;
    bool hasNotExaminedText = false;

    friend bool operator==(const PrivacyHubNetworkSectionItem&, const PrivacyHubNetworkSectionItem&) = default;
};

} // namespace zelvix
