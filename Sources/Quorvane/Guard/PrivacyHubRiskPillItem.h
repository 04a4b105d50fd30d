#pragma once

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One risk indicator of the configuration profiles section, lit when the report found it.
struct PrivacyHubRiskPillItem
{
    Q_GADGET
    QML_VALUE_TYPE(privacyHubRiskPill)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(bool isActive MEMBER isActive CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(QColor dotColor MEMBER dotColor CONSTANT)

public:
    QString title;
    QString icon;
    bool isActive = false;
    QColor color;
    QColor dotColor;

    friend bool operator==(const PrivacyHubRiskPillItem&, const PrivacyHubRiskPillItem&) = default;
};

} // namespace zelvix
