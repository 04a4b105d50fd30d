#pragma once

#include "NativePath.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace zelvix::platform {

/// How a stored record (JSON, or the values of a property-list domain) names a file, so that a name that
/// is not UTF-8 survives being written and read back. A path that is exact text is stored as
/// that text under its key and nothing else, so such records stay byte-identical to what they
/// always were. Any other path is stored as its display text under the key plus its bytes,
/// base64, under the key with "Bytes" appended; readers prefer the bytes. Pure; any thread.
namespace StoredPath {

/// The key that holds the bytes beside `key` ("path" → "pathBytes").
QString bytesKey(const QString& key);

void write(QJsonObject& record, const QString& key, const NativePath& path);

/// The path under `key`, from its bytes when they are there and readable; absent when the
/// record names no path under `key`.
std::optional<NativePath> read(const QJsonObject& record, const QString& key);

/// A list of paths: the texts under `key` as ever, and only when some path is not exact text
/// a list of the same length under the bytes key, holding base64 for those and "" for the rest.
void writeList(QJsonObject& record, const QString& key, const std::vector<NativePath>& paths);

/// The list under `key` (empty when absent); a bytes list of another length is ignored.
std::vector<NativePath> readList(const QJsonObject& record, const QString& key);

/// A list of paths in its stored form, for a store that keeps the two lists itself: the
/// texts, and the bytes list only when some path is not exact text.
struct StoredList
{
    QStringList texts;
    std::optional<QStringList> bytes;

    bool operator==(const StoredList&) const = default;
};
StoredList storedList(const std::vector<NativePath>& paths);
/// The paths of a stored form; a bytes list of another length than the texts is ignored.
std::vector<NativePath> pathsOf(const QStringList& texts, const QStringList& bytes);

} // namespace StoredPath

} // namespace zelvix::platform
