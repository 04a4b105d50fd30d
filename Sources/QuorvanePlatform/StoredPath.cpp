#include "StoredPath.h"

#include <QJsonArray>

namespace zelvix::platform::StoredPath {
namespace {

QString encodedBytes(const NativePath& path)
{
    return QString::fromLatin1(path.bytes().toBase64());
}

// The bytes a stored base64 text names; absent when it does not decode to a path.
std::optional<NativePath> decodedBytes(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty() || decoded.decoded.contains('\0'))
        return std::nullopt;
    return NativePath(std::move(decoded.decoded));
}

NativePath fromStored(const QString& text, const QString& bytes)
{
    if (auto exact = decodedBytes(bytes))
        return *exact;
    return NativePath::fromText(text);
}

struct Columns
{
    QStringList texts;
    QStringList bytes;
    bool needsBytes = false;
};

Columns columnsOf(const std::vector<NativePath>& paths)
{
    Columns c;
    for (const NativePath& path : paths) {
        const bool exact = path.isExactText();
        c.texts << path.displayText();
        c.bytes << (exact ? QString() : encodedBytes(path));
        c.needsBytes = c.needsBytes || !exact;
    }
    return c;
}

QStringList stringsOf(const QJsonValue& value)
{
    QStringList result;
    for (const QJsonValue& item : value.toArray())
        result << item.toString();
    return result;
}

} // namespace

QString bytesKey(const QString& key)
{
    return key + QStringLiteral("Bytes");
}

void write(QJsonObject& record, const QString& key, const NativePath& path)
{
    record.insert(key, path.displayText());
    if (path.isExactText())
        record.remove(bytesKey(key));
    else
        record.insert(bytesKey(key), encodedBytes(path));
}

std::optional<NativePath> read(const QJsonObject& record, const QString& key)
{
    const QJsonValue text = record.value(key);
    const QString bytes = record.value(bytesKey(key)).toString();
    if (!text.isString() && !decodedBytes(bytes))
        return std::nullopt;
    return fromStored(text.toString(), bytes);
}

StoredList storedList(const std::vector<NativePath>& paths)
{
    const Columns c = columnsOf(paths);
    return {c.texts, c.needsBytes ? std::optional(c.bytes) : std::nullopt};
}

std::vector<NativePath> pathsOf(const QStringList& texts, const QStringList& bytes)
{
    const bool useBytes = bytes.size() == texts.size();
    std::vector<NativePath> result;
    result.reserve(std::size_t(texts.size()));
    for (qsizetype i = 0; i < texts.size(); ++i)
        result.push_back(fromStored(texts[i], useBytes ? bytes[i] : QString()));
    return result;
}

void writeList(QJsonObject& record, const QString& key, const std::vector<NativePath>& paths)
{
    const StoredList stored = storedList(paths);
    record.insert(key, QJsonArray::fromStringList(stored.texts));
    if (stored.bytes)
        record.insert(bytesKey(key), QJsonArray::fromStringList(*stored.bytes));
    else
        record.remove(bytesKey(key));
}

std::vector<NativePath> readList(const QJsonObject& record, const QString& key)
{
    return pathsOf(stringsOf(record.value(key)), stringsOf(record.value(bytesKey(key))));
}

} // namespace zelvix::platform::StoredPath
