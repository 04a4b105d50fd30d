#pragma once

#include "PrivacyHubSudoersRowItem.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The sudo rules section: the rows (`PrivacyHubSudoersRowItem`) and the compliant card.
struct PrivacyHubSudoersSectionItem
{
    Q_GADGET
    QML_VALUE_TYPE(privacyHubSudoersSection)
    Q_PROPERTY(QList<zelvix::PrivacyHubSudoersRowItem> rows MEMBER rows CONSTANT)
    Q_PROPERTY(bool showsCompliantCard MEMBER showsCompliantCard CONSTANT)

public:
    QList<PrivacyHubSudoersRowItem> rows;
    bool showsCompliantCard = false;

    friend bool operator==(const PrivacyHubSudoersSectionItem&, const PrivacyHubSudoersSectionItem&) = default;
};

} // namespace zelvix
