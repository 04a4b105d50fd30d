#pragma once

#include "RamPressurePresenter.h"

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// What the RAM pressure section draws; empty (no rows, no score) without a diagnosis.
struct RamPressureSectionContent
{
    Q_GADGET
    QML_VALUE_TYPE(ramPressureSectionContent)
    Q_PROPERTY(QString scoreText MEMBER scoreText CONSTANT)
    Q_PROPERTY(QColor scoreColor MEMBER scoreColor CONSTANT)
    Q_PROPERTY(QList<zelvix::RamPressureRow> rows MEMBER rows CONSTANT)
    /// The first advice, empty without one.
    Q_PROPERTY(QString advice MEMBER advice CONSTANT)

public:
    QString scoreText;
    QColor scoreColor;
    QList<RamPressureRow> rows;
    QString advice;

    friend bool operator==(const RamPressureSectionContent&, const RamPressureSectionContent&) = default;
};

} // namespace zelvix
