/*
 * Holds the display data of one downloaded file as a QML value, with the signature verdict nested
 * as a value of its own. Texts, symbol and colour are stored as given; nothing is worked out here.
 */
#pragma once

#include "PrivacyHubSignatureItem.h"

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One downloaded file the quarantine audit lists: its address, suspicion, name, signature, the
/// program that fetched it (`hasAgentText`), where from (`hasOriginText`) and the reasons.
struct PrivacyHubQuarantineCardItem
{
    Q_GADGET
    QML_VALUE_TYPE(privacyHubQuarantineCard)
    Q_PROPERTY(QString fileUrl MEMBER fileUrl CONSTANT)
    Q_PROPERTY(bool isSuspicious MEMBER isSuspicious CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QColor iconColor MEMBER iconColor CONSTANT)
    Q_PROPERTY(QString fileName MEMBER fileName CONSTANT)
    Q_PROPERTY(zelvix::PrivacyHubSignatureItem signature MEMBER signature CONSTANT)
    Q_PROPERTY(QString agentText MEMBER agentText CONSTANT)
    Q_PROPERTY(bool hasAgentText MEMBER hasAgentText CONSTANT)
    Q_PROPERTY(QString originText MEMBER originText CONSTANT)
    Q_PROPERTY(bool hasOriginText MEMBER hasOriginText CONSTANT)
    Q_PROPERTY(QStringList reasonLines MEMBER reasonLines CONSTANT)

public:
    QString fileUrl;
    bool isSuspicious = false;
    QString icon;
    QColor iconColor;
    QString fileName;
    PrivacyHubSignatureItem signature;
    QString agentText;
    // The flag is stored apart from `agentText` and nothing here ties the two, so code that fills
    // one must set the other; the same holds for `hasOriginText`.
    bool hasAgentText = false;
    QString originText;
    bool hasOriginText = false;
    QStringList reasonLines;

    // Being defaulted, the comparison takes in a newly added member by itself, provided that
    // member's type can be compared.
    friend bool operator==(const PrivacyHubQuarantineCardItem&, const PrivacyHubQuarantineCardItem&) = default;
};

} // namespace zelvix
