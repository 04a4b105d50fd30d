#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

struct DiskScanItem;

/// One listed file or folder as the hub's rows show it (the smart-clean item rows and the
/// space-hog zones' items). Plain value.
struct CleanupItemRow
{
    Q_GADGET
    QML_VALUE_TYPE(cleanupItemRow)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString path MEMBER path CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    /// QML reads byte counts as numbers.
    Q_PROPERTY(double sizeBytes READ sizeBytesValue CONSTANT)
    Q_PROPERTY(bool isTrashItem MEMBER isTrashItem CONSTANT)

public:
    QString id;
    QString path;
    QString label;
    qint64 sizeBytes = 0;
    bool isTrashItem = false;

    double sizeBytesValue() const { return double(sizeBytes); }
    static CleanupItemRow of(const DiskScanItem& item);
    bool operator==(const CleanupItemRow&) const = default;
};

} // namespace zelvix
