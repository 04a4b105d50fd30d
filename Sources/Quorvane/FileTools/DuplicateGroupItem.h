#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One file of a group card: what the card shows of it and the id its actions take.
struct DuplicateFileItem
{
    Q_GADGET
    QML_VALUE_TYPE(duplicateFileItem)
    Q_PROPERTY(QString fileId MEMBER id CONSTANT)
    /// The path as shown ("~/Downloads/a.jpg").
    Q_PROPERTY(QString displayPath MEMBER displayPath CONSTANT)

public:
    QString id;
    QString displayPath;

    friend bool operator==(const DuplicateFileItem&, const DuplicateFileItem&) = default;
};

/// One group card of the duplicate finder. The kept file is a field of its own, so keeping
/// another file changes that field alone and the card's file rows stay as they are.
struct DuplicateGroupItem
{
    Q_GADGET
    QML_VALUE_TYPE(duplicateGroupItem)
    Q_PROPERTY(QString groupId MEMBER id CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    /// One copy's size ("1.5 MB").
    Q_PROPERTY(QString sizeText MEMBER sizeText CONSTANT)
    Q_PROPERTY(QString countText MEMBER countText CONSTANT)
    /// Oldest first.
    Q_PROPERTY(QList<zelvix::DuplicateFileItem> files MEMBER files CONSTANT)
    Q_PROPERTY(QString keptFileId MEMBER keptFileId CONSTANT)

public:
    QString id;
    QString symbol;
    QString sizeText;
    QString countText;
    QList<DuplicateFileItem> files;
    QString keptFileId;

    friend bool operator==(const DuplicateGroupItem&, const DuplicateGroupItem&) = default;
};

} // namespace zelvix
