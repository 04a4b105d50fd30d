#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One file the ransomware early warning flags, with the indicator and details.
struct PrivacyHubRansomwareRowItem
{
    Q_GADGET
    QML_VALUE_TYPE(privacyHubRansomwareRow)
    Q_PROPERTY(QString fileName MEMBER fileName CONSTANT)
    Q_PROPERTY(QString indicatorLabel MEMBER indicatorLabel CONSTANT)
    Q_PROPERTY(QString details MEMBER details CONSTANT)

public:
    QString fileName;
    QString indicatorLabel;
    QString details;

    friend bool operator==(const PrivacyHubRansomwareRowItem&, const PrivacyHubRansomwareRowItem&) = default;
};

} // namespace zelvix
