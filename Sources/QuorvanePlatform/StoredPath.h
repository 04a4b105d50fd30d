#pragma once

#include "NativePath.h"

#include <QJsonObject>
#include <QString>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace zelvix::platform {

/// How a stored record (JSON or a property-list dictionary) names a file, so that a name that
/// is not UTF-8 survives being written and read back. A path that is exact text is stored as
/// that text under its key and nothing else, so such records stay byte-identical to what they
/// always were. Any other path is stored as its display text under the key plus its bytes,
/// base64, under the key with "Bytes" appended; readers prefer the bytes. Pure; any thread.
namespace StoredPath {

/// The key that holds the bytes beside `key` ("path" → "pathBytes").
QString bytesKey(const QString& key);

void write(QJsonObject& record, const QString& key, const NativePath& path);
void write(QVariantMap& record, const QString& key, const NativePath& path);

/// The path under `key`, from its bytes when they are there and readable; absent when the
/// record names no path under `key`.
std::optional<NativePath> read(const QJsonObject& record, const QString& key);
std::optional<NativePath> read(const QVariantMap& record, const QString& key);

/// A list of paths: the texts under `key` as ever, and only when some path is not exact text
/// a list of the same length under the bytes key, holding base64 for those and "" for the rest.
void writeList(QJsonObject& record, const QString& key, const std::vector<NativePath>& paths);
void writeList(QVariantMap& record, const QString& key, const std::vector<NativePath>& paths);

/// The list under `key` (empty when absent); a bytes list of another length is ignored.
std::vector<NativePath> readList(const QJsonObject& record, const QString& key);
std::vector<NativePath> readList(const QVariantMap& record, const QString& key);

} // namespace StoredPath

} // namespace zelvix::platform
