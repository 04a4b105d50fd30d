#pragma once

#include "GuardIntegrityRowItem.h"

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The overview's integrity card as it draws: nothing but `present` false before the first audit,
/// else the score and the protections (`GuardIntegrityRowItem`).
struct GuardIntegrityItem
{
    Q_GADGET
    QML_VALUE_TYPE(guardIntegrity)
    Q_PROPERTY(bool present MEMBER present CONSTANT)
    Q_PROPERTY(QString scoreText MEMBER scoreText CONSTANT)
    Q_PROPERTY(QColor scoreColor MEMBER scoreColor CONSTANT)
    Q_PROPERTY(QList<zelvix::GuardIntegrityRowItem> rows MEMBER rows CONSTANT)

public:
    bool present = false;
    QString scoreText;
    QColor scoreColor;
    QList<GuardIntegrityRowItem> rows;

    friend bool operator==(const GuardIntegrityItem&, const GuardIntegrityItem&) = default;
};

} // namespace zelvix
