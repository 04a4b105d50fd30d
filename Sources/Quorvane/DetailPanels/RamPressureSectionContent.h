#pragma once

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// What the RAM pressure section draws; empty (no rows, no score) without a diagnosis.
struct RamPressureSectionContent
{
    Q_GADGET
    QML_VALUE_TYPE(ramPressureSectionContent)
    Q_PROPERTY(QString scoreText MEMBER scoreText CONSTANT)
    Q_PROPERTY(QColor scoreColor MEMBER scoreColor CONSTANT)
    /// `RamPressureRow` values.
    Q_PROPERTY(QVariantList rows MEMBER rows CONSTANT)
    /// The first advice, or null.
    Q_PROPERTY(QVariant advice MEMBER advice CONSTANT)

public:
    QString scoreText;
    QColor scoreColor;
    QVariantList rows;
    QVariant advice;

    friend bool operator==(const RamPressureSectionContent&, const RamPressureSectionContent&) = default;
};

} // namespace zelvix
