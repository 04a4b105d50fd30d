#pragma once

#include "DirectoryHandle.h"
#include "QuarantineRecord.h"

#include <QByteArray>
#include <QString>

namespace zelvix {

/// Binds a quarantine record to the item it was written for: a keyed digest (HMAC-SHA256)
/// over the fields a restore acts on (id, both paths' bytes, content digest, size, mode),
/// with a key the vault makes once and keeps in a hidden file of its own (0600). A record
/// edited afterwards (sent elsewhere, given another digest) no longer matches its seal.
///
/// The key lives with the user's rights like the records do: the seal tells an edited
/// record from one the vault wrote, it is no secret from a program that reads the vault.
namespace VaultSeal {

/// The vault's key, made when there is none yet; throws `platform::FileSystemError`.
QByteArray key(const platform::DirectoryHandle& vault);
/// The seal of `record` under `key`, as lower-case hexadecimal text.
QString of(const QuarantineRecord& record, const QByteArray& key);

} // namespace VaultSeal

} // namespace zelvix
