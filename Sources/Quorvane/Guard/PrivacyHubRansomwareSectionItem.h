#pragma once

#include "PrivacyHubRansomwareRowItem.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The ransomware early warning section: the rows (`PrivacyHubRansomwareRowItem`), the clean card
/// and what was looked at (`hasScannedText`).
struct PrivacyHubRansomwareSectionItem
{
    Q_GADGET
    QML_VALUE_TYPE(privacyHubRansomwareSection)
    Q_PROPERTY(QList<zelvix::PrivacyHubRansomwareRowItem> rows MEMBER rows CONSTANT)
    Q_PROPERTY(bool showsCleanCard MEMBER showsCleanCard CONSTANT)
    Q_PROPERTY(QString scannedText MEMBER scannedText CONSTANT)
    Q_PROPERTY(bool hasScannedText MEMBER hasScannedText CONSTANT)

public:
    QList<PrivacyHubRansomwareRowItem> rows;
    bool showsCleanCard = false;
    QString scannedText;
    bool hasScannedText = false;

    friend bool operator==(const PrivacyHubRansomwareSectionItem&, const PrivacyHubRansomwareSectionItem&) = default;
};

} // namespace zelvix
