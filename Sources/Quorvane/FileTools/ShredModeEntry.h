#pragma once

#include "file-tools/ShredMode.h"

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One mode of the shredder's mode selector.
struct ShredModeEntry
{
    Q_GADGET
    QML_VALUE_TYPE(shredModeEntry)
    /// What choosing it sets.
    Q_PROPERTY(zelvix::ShredModes::ShredMode mode MEMBER mode CONSTANT)
    /// The case name ("quickForce"), which names the mode's chip.
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString description MEMBER description CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)

public:
    ShredMode mode = ShredMode::quickForce;
    QString name;
    QString title;
    QString description;
    QString symbol;

    friend bool operator==(const ShredModeEntry&, const ShredModeEntry&) = default;
};

} // namespace zelvix
