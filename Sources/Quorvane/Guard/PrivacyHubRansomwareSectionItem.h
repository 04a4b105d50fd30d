#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>

namespace zelvix {

/// The ransomware early warning section: the rows (`PrivacyHubRansomwareRowItem`), the clean card
/// and what was looked at (`hasScannedText`).
struct PrivacyHubRansomwareSectionItem
{
    Q_GADGET
    QML_VALUE_TYPE(privacyHubRansomwareSection)
    Q_PROPERTY(QVariantList rows MEMBER rows CONSTANT)
    Q_PROPERTY(bool showsCleanCard MEMBER showsCleanCard CONSTANT)
    Q_PROPERTY(QString scannedText MEMBER scannedText CONSTANT)
    Q_PROPERTY(bool hasScannedText MEMBER hasScannedText CONSTANT)

public:
    QVariantList rows;
    bool showsCleanCard = false;
    QString scannedText;
    bool hasScannedText = false;

    friend bool operator==(const PrivacyHubRansomwareSectionItem&, const PrivacyHubRansomwareSectionItem&) = default;
};

} // namespace zelvix
