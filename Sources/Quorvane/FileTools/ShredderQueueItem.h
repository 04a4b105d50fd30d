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

} // namespace zelvix
