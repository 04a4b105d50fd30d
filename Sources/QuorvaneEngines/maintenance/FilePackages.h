#pragma once

#include "FileEntry.h"

#include <QString>

namespace zelvix {

/// Names as the file manager judges them: path extensions and packages (folders the system
/// shows as one file, such as an application bundle), which walks do not enter.
namespace FilePackages {

/// The text after the last "." of a name ("tar.gz" gives "gz"); empty for ".hidden",
/// "name." and names without a dot.
QString pathExtension(const QString& name);
/// The name without its path extension.
QString deletingPathExtension(const QString& name);
/// True for a folder whose lower-cased extension marks a package ("app", "bundle", ...).
bool isPackage(const platform::FileEntry& entry);

} // namespace FilePackages

} // namespace zelvix
