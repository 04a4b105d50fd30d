#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One of the network doctor's three ping gauges as the screen draws it. Colours are system
/// colour names.
struct PingGaugeContent
{
    Q_GADGET
    QML_VALUE_TYPE(pingGaugeContent)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString host MEMBER host CONSTANT)
    Q_PROPERTY(QString latencyText MEMBER latencyText CONSTANT)
    Q_PROPERTY(QString latencyColor MEMBER latencyColor CONSTANT)
    /// The card's outline colour.
    Q_PROPERTY(QString accent MEMBER accent CONSTANT)

public:
    QString title;
    QString host;
    QString latencyText;
    QString latencyColor = QStringLiteral("secondaryLabel");
    QString accent = QStringLiteral("blue");

    bool operator==(const PingGaugeContent&) const = default;
};

} // namespace zelvix
