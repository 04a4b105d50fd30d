#pragma once

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The overview's integrity card as it draws: nothing but `present` false before the first audit,
/// else the score and the protections (`GuardIntegrityRowItem` values).
struct GuardIntegrityItem
{
    Q_GADGET
    QML_VALUE_TYPE(guardIntegrity)
    Q_PROPERTY(bool present MEMBER present CONSTANT)
    Q_PROPERTY(QString scoreText MEMBER scoreText CONSTANT)
    Q_PROPERTY(QColor scoreColor MEMBER scoreColor CONSTANT)
    Q_PROPERTY(QVariantList rows MEMBER rows CONSTANT)

public:
    bool present = false;
    QString scoreText;
    QColor scoreColor;
    QVariantList rows;

    friend bool operator==(const GuardIntegrityItem&, const GuardIntegrityItem&) = default;
};

} // namespace zelvix
