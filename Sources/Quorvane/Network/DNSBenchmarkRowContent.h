#pragma once

#include "design/Tint.h"
#include "TintColor.h"

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One resolver of the network doctor's benchmark as its row draws it; QML reads the latency's
/// tint as its colour.
struct DNSBenchmarkRowContent
{
    Q_GADGET
    QML_VALUE_TYPE(dnsBenchmarkRowContent)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString ip MEMBER ip CONSTANT)
    Q_PROPERTY(QString features MEMBER features CONSTANT)
    Q_PROPERTY(QString latencyText MEMBER latencyText CONSTANT)
    Q_PROPERTY(QColor latencyColor READ latencyColor CONSTANT)
    Q_PROPERTY(bool isFastest MEMBER isFastest CONSTANT)

public:
    QString id;
    QString name;
    QString ip;
    QString features;
    QString latencyText;
    Tint latencyTint = Tint::secondary;
    bool isFastest = false;

    QColor latencyColor() const { return Tints::color(latencyTint); }

    bool operator==(const DNSBenchmarkRowContent&) const = default;
};

} // namespace zelvix
