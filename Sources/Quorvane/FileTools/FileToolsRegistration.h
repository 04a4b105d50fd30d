#pragma once

#include "FileShredder.h"

#include <QObject>

namespace zelvix {

/// The file tools' shared engines as QML reaches them (the singleton `FileTools`).
class FileToolsServices : public QObject
{
    Q_OBJECT
    Q_PROPERTY(FileShredder* shredder READ shredder CONSTANT)

public:
    using QObject::QObject;
    FileShredder* shredder() const;
};

/// Registers the file tools' QML types in the module "Zelvix": `FileShredder` (made only in
/// C++), `FileShredderScreenModel`, `DuplicateFinderScreenModel` and the singleton `FileTools`. Idempotent; main thread.
void registerFileToolsTypes();

} // namespace zelvix
