#pragma once

#include "FileIdentity.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace zelvix::platform {

/// Whether a file can be trusted as written by the system's administrator: the file and
/// every folder above it are owned by root (or by this process's own user, which is root
/// for a system service), are not writable by group or others (folders may instead be
/// sticky, like /tmp, so others cannot replace our entries), and no part of the path is a
/// symbolic link. Plain path checks; nothing is followed.
namespace SecurePath {

/// True when `absolutePath` is a regular file (or, with `directory`, a folder) that
/// passes the rules above; otherwise false with the reason.
bool isTrusted(const QString& absolutePath, bool directory = false, QString* reason = nullptr);

/// Reads a small trusted file whole; empty when it fails the rules or is larger than
/// `maximumSize` bytes.
std::optional<QByteArray> readTrustedFile(const QString& absolutePath, qsizetype maximumSize,
                                          QString* reason = nullptr);

/// Whether files of this owner count as the administrator's: root, or this process's own
/// user.
bool isTrustedOwner(uid_t owner);

/// The identity of the file at `path`, without following a final symbolic link.
std::optional<FileIdentity> identity(const QString& path);

} // namespace SecurePath

} // namespace zelvix::platform
