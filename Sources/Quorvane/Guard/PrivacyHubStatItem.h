#pragma once

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One counter of a hub section's statistics row: its symbol, figure, label and colour.
struct PrivacyHubStatItem
{
    Q_GADGET
    QML_VALUE_TYPE(privacyHubStat)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)

public:
    QString icon;
    QString value;
    QString label;
    QColor color;

    friend bool operator==(const PrivacyHubStatItem&, const PrivacyHubStatItem&) = default;
};

} // namespace zelvix
