#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The hardening section's score as it draws: nothing but `hasReport` false before the first audit;
/// the tint is a tint name of `GuardTints.js`.
struct GuardHardeningHeaderItem
{
    Q_GADGET
    QML_VALUE_TYPE(guardHardeningHeader)
    Q_PROPERTY(bool hasReport MEMBER hasReport CONSTANT)
    Q_PROPERTY(QString scoreText MEMBER scoreText CONSTANT)
    Q_PROPERTY(QString tint MEMBER tint CONSTANT)

public:
    bool hasReport = false;
    QString scoreText;
    QString tint;

    friend bool operator==(const GuardHardeningHeaderItem&, const GuardHardeningHeaderItem&) = default;
};

} // namespace zelvix
