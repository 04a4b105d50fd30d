#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One queued item of the shredder as its row shows it.
struct ShredderQueueItem
{
    Q_GADGET
    QML_VALUE_TYPE(shredderQueueItem)
    /// The queued path's identity, unique in the queue.
    Q_PROPERTY(QString itemId MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString sizeText MEMBER sizeText CONSTANT)
    /// A data URL, or empty.
    Q_PROPERTY(QString iconSource MEMBER iconSource CONSTANT)

public:
    QString id;
    QString name;
    QString sizeText;
    QString iconSource;

    friend bool operator==(const ShredderQueueItem&, const ShredderQueueItem&) = default;
};

/// One mode of the shredder's mode selector.
struct ShredModeEntry
{
    Q_GADGET
    QML_VALUE_TYPE(shredModeEntry)
    /// The case name ("quickForce"), what choosing it sets.
    Q_PROPERTY(QString mode MEMBER mode CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString description MEMBER description CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)

public:
    QString mode;
    QString title;
    QString description;
    QString symbol;

    friend bool operator==(const ShredModeEntry&, const ShredModeEntry&) = default;
};

} // namespace zelvix
