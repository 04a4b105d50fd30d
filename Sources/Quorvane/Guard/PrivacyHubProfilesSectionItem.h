/*
 * Gathers what the configuration profiles section draws into one QML value, with the pills and
 * cards as lists of nested values. The code here only holds and compares the data; whoever fills
 * it decides which parts show.
 */
#pragma once

#include "PrivacyHubProfileCardItem.h"
#include "PrivacyHubRiskPillItem.h"

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The configuration profiles section: the summary (`hasSummary`, absent without a report), the
/// risk pills (`PrivacyHubRiskPillItem`), the cards (`PrivacyHubProfileCardItem`) and the clean
/// card.
struct PrivacyHubProfilesSectionItem
{
    Q_GADGET
    QML_VALUE_TYPE(privacyHubProfilesSection)
    Q_PROPERTY(bool hasSummary MEMBER hasSummary CONSTANT)
    Q_PROPERTY(QString summaryDetailText MEMBER summaryDetailText CONSTANT)
    Q_PROPERTY(QString summaryStatusText MEMBER summaryStatusText CONSTANT)
    Q_PROPERTY(QColor summaryStatusColor MEMBER summaryStatusColor CONSTANT)
    Q_PROPERTY(QList<zelvix::PrivacyHubRiskPillItem> pills MEMBER pills CONSTANT)
    Q_PROPERTY(QList<zelvix::PrivacyHubProfileCardItem> cards MEMBER cards CONSTANT)
    Q_PROPERTY(bool showsCleanCard MEMBER showsCleanCard CONSTANT)
    Q_PROPERTY(QString cleanText MEMBER cleanText CONSTANT)

public:
    // False by default, as is `showsCleanCard`, so an unfilled section claims neither a summary
    // nor a clean result.
    bool hasSummary = false;
    QString summaryDetailText;
    QString summaryStatusText;
    QColor summaryStatusColor;
    QList<PrivacyHubRiskPillItem> pills;
    QList<PrivacyHubProfileCardItem> cards;
    bool showsCleanCard = false;
    QString cleanText;

    // Lists compare element by element in order, so the same cards in another order make the
    // sections unequal.
    friend bool operator==(const PrivacyHubProfilesSectionItem&, const PrivacyHubProfilesSectionItem&) = default;
};

} // namespace zelvix
