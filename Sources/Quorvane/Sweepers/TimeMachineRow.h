#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One candidate folder's row on the Time Machine exclusions panel.
struct TimeMachineRow
{
    Q_GADGET
    QML_VALUE_TYPE(timeMachineRow)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString category MEMBER category CONSTANT)
    /// The estimated size (file style).
    Q_PROPERTY(QString sizeText MEMBER sizeText CONSTANT)
    Q_PROPERTY(bool isExcluded MEMBER isExcluded CONSTANT)
    Q_PROPERTY(QString toggleLabel MEMBER toggleLabel CONSTANT)

public:
    QString id;
    QString name;
    QString category;
    QString sizeText;
    bool isExcluded = false;
    QString toggleLabel;

    bool operator==(const TimeMachineRow&) const = default;
};

} // namespace zelvix
