#pragma once

#include "design/Tint.h"
#include "TintColor.h"

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// What a usage card (memory, disk) shows for one sample: a ring of the used share and
/// the available amount. QML reads it as `usageCardContent`, the accent as its colour.
struct UsageCardContent
{
    Q_GADGET
    QML_VALUE_TYPE(usageCardContent)
    Q_PROPERTY(QColor accent READ accentColor CONSTANT)
    Q_PROPERTY(double ringValue MEMBER ringValue CONSTANT)
    Q_PROPERTY(QString ringLabel MEMBER ringLabel CONSTANT)
    Q_PROPERTY(bool hasStats MEMBER hasStats CONSTANT)
    Q_PROPERTY(double usedPercent MEMBER usedPercent CONSTANT)
    Q_PROPERTY(QString availableText MEMBER availableText CONSTANT)

public:
    Tint accent = Tint::accent;
    /// Used share u, 0 to 1 (0 without a usable sample).
    double ringValue = 0;
    QString ringLabel;
    bool hasStats = false;
    /// u × 100, the counting number's target.
    double usedPercent = 0;
    /// "Available: 5.2 GB"; empty without a sample.
    QString availableText;

    QColor accentColor() const { return Tints::color(accent); }

    friend bool operator==(const UsageCardContent&, const UsageCardContent&) = default;
};

} // namespace zelvix
