#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One item row of the storage lens, as shown: in an expanded card or a drilled-into folder.
struct StorageLensItem
{
    Q_GADGET
    QML_VALUE_TYPE(storageLensItem)
    Q_PROPERTY(QString itemId MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString sizeText MEMBER sizeText CONSTANT)
    Q_PROPERTY(double sizeBytes MEMBER sizeBytes CONSTANT)
    /// Only folders can be drilled into.
    Q_PROPERTY(bool isDirectory MEMBER isDirectory CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)

public:
    QString id;
    QString name;
    QString sizeText;
    double sizeBytes = 0;
    bool isDirectory = false;
    QString icon;

    friend bool operator==(const StorageLensItem&, const StorageLensItem&) = default;
};

} // namespace zelvix
