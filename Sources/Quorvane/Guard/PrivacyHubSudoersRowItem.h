#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One rule of the sudo configuration that grants too much, with why.
struct PrivacyHubSudoersRowItem
{
    Q_GADGET
    QML_VALUE_TYPE(privacyHubSudoersRow)
    Q_PROPERTY(QString issue MEMBER issue CONSTANT)
    Q_PROPERTY(QString details MEMBER details CONSTANT)

public:
    QString issue;
    QString details;

    friend bool operator==(const PrivacyHubSudoersRowItem&, const PrivacyHubSudoersRowItem&) = default;
};

} // namespace zelvix
