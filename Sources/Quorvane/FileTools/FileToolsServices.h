#pragma once

#include "FileShredder.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The file tools' shared engines as QML reaches them (the singleton `FileTools`).
class FileToolsServices : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(FileTools)
    QML_SINGLETON
    Q_PROPERTY(zelvix::FileShredder* shredder READ shredder CONSTANT)

public:
    using QObject::QObject;
    FileShredder* shredder() const;
};

} // namespace zelvix
