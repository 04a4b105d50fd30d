#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One row of the large-file list: what it shows and the id its actions take.
struct LargeFileItem
{
    Q_GADGET
    QML_VALUE_TYPE(largeFileItem)
    Q_PROPERTY(QString fileId MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    Q_PROPERTY(QString sizeText MEMBER sizeText CONSTANT)
    /// The modification day; empty when it could not be read.
    Q_PROPERTY(QString dateText MEMBER dateText CONSTANT)
    Q_PROPERTY(QString displayPath MEMBER displayPath CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)

public:
    QString id;
    QString name;
    QString symbol;
    QString sizeText;
    QString dateText;
    QString displayPath;
    bool selected = false;

    friend bool operator==(const LargeFileItem&, const LargeFileItem&) = default;
};

} // namespace zelvix
