#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace zelvix::platform {

/// Extended attributes of files, links followed. Names a Mac gives without a namespace
/// ("com.apple.quarantine") live in the "user." namespace here, since Linux needs one.
/// Nothing throws; any thread.
namespace ExtendedAttributes {

/// The name an attribute of the Mac's name space has on this system: "user." + name.
QByteArray systemName(const QString& name);

/// The attribute's bytes; absent when it is missing, empty or cannot be read.
std::optional<QByteArray> read(const QString& path, const QString& name);

/// Removes the attribute; false when it was not there or could not be removed.
bool remove(const QString& path, const QString& name);

/// Sets the attribute; false when the file system refuses (tests and tools).
bool write(const QString& path, const QString& name, const QByteArray& value);

} // namespace ExtendedAttributes

} // namespace zelvix::platform
