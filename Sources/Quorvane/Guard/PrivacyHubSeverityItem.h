#pragma once

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// A severity as the hub's badges show it: its name and its colour.
struct PrivacyHubSeverityItem
{
    Q_GADGET
    QML_VALUE_TYPE(privacyHubSeverity)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)

public:
    QString text;
    QColor color;

    friend bool operator==(const PrivacyHubSeverityItem&, const PrivacyHubSeverityItem&) = default;
};

} // namespace zelvix
