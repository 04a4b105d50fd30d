#include "StoredPath.h"

#include <QJsonArray>
#include <QStringList>
#include <QVariantList>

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

std::vector<NativePath> pathsOf(const QStringList& texts, const QStringList& bytes)
{
    const bool useBytes = bytes.size() == texts.size();
    std::vector<NativePath> result;
    result.reserve(std::size_t(texts.size()));
    for (qsizetype i = 0; i < texts.size(); ++i)
        result.push_back(fromStored(texts[i], useBytes ? bytes[i] : QString()));
    return result;
}

QStringList stringsOf(const QJsonValue& value)
{
    QStringList result;
    for (const QJsonValue& item : value.toArray())
        result << item.toString();
    return result;
}

QStringList stringsOf(const QVariant& value)
{
    QStringList result;
    for (const QVariant& item : value.toList())
        result << item.toString();
    return result;
}

// A JSON object and a property-list dictionary take the same calls.
template <typename Record>
void writeInto(Record& record, const QString& key, const NativePath& path)
{
    record.insert(key, path.displayText());
    if (path.isExactText())
        record.remove(bytesKey(key));
    else
        record.insert(bytesKey(key), encodedBytes(path));
}

template <typename Record, typename Texts>
void writeListInto(Record& record, const QString& key, const std::vector<NativePath>& paths, Texts toValue)
{
    const Columns c = columnsOf(paths);
    record.insert(key, toValue(c.texts));
    if (c.needsBytes)
        record.insert(bytesKey(key), toValue(c.bytes));
    else
        record.remove(bytesKey(key));
}

} // namespace

QString bytesKey(const QString& key)
{
    return key + QStringLiteral("Bytes");
}

void write(QJsonObject& record, const QString& key, const NativePath& path)
{
    writeInto(record, key, path);
}

void write(QVariantMap& record, const QString& key, const NativePath& path)
{
    writeInto(record, key, path);
}

std::optional<NativePath> read(const QJsonObject& record, const QString& key)
{
    const QJsonValue text = record.value(key);
    const QString bytes = record.value(bytesKey(key)).toString();
    if (!text.isString() && !decodedBytes(bytes))
        return std::nullopt;
    return fromStored(text.toString(), bytes);
}

std::optional<NativePath> read(const QVariantMap& record, const QString& key)
{
    const QVariant text = record.value(key);
    const QString bytes = record.value(bytesKey(key)).toString();
    if (text.typeId() != QMetaType::QString && !decodedBytes(bytes))
        return std::nullopt;
    return fromStored(text.toString(), bytes);
}

void writeList(QJsonObject& record, const QString& key, const std::vector<NativePath>& paths)
{
    writeListInto(record, key, paths, [](const QStringList& texts) { return QJsonArray::fromStringList(texts); });
}

void writeList(QVariantMap& record, const QString& key, const std::vector<NativePath>& paths)
{
    writeListInto(record, key, paths, [](const QStringList& texts) { return QVariant(texts).toList(); });
}

std::vector<NativePath> readList(const QJsonObject& record, const QString& key)
{
    return pathsOf(stringsOf(record.value(key)), stringsOf(record.value(bytesKey(key))));
}

std::vector<NativePath> readList(const QVariantMap& record, const QString& key)
{
    return pathsOf(stringsOf(record.value(key)), stringsOf(record.value(bytesKey(key))));
}

} // namespace zelvix::platform::StoredPath
