#include "GuardAllowlist.h"

#include "JsonWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

namespace zelvix {

QString GuardAllowlist::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Zelvix/Guard/guard_allowlist.json");
}

GuardAllowlist::GuardAllowlist(QString filePath) : m_filePath(std::move(filePath))
{
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return;
    if (auto entries = decode(bytes))
        m_entries = std::move(*entries);
    else
        m_keepUndecodableFile = true;
}

QStringList GuardAllowlist::sortedEntries() const
{
    QStringList entries(m_entries.cbegin(), m_entries.cend());
    // UTF-8 byte order is code-point order; QString's own order is UTF-16 code units.
    std::sort(entries.begin(), entries.end(),
              [](const QString& a, const QString& b) { return a.toUtf8() < b.toUtf8(); });
    return entries;
}

bool GuardAllowlist::add(const QString& entry)
{
    m_entries.insert(entry);
    return save();
}

bool GuardAllowlist::remove(const QString& entry)
{
    m_entries.remove(entry);
    return save();
}

qsizetype GuardAllowlist::removeRetired(const std::function<bool(const QString&)>& retired)
{
    const qsizetype before = m_entries.size();
    m_entries.removeIf(retired);
    const qsizetype removed = before - m_entries.size();
    if (removed > 0)
        save();
    return removed;
}

QByteArray GuardAllowlist::encode(const QStringList& entries)
{
    platform::JsonArray array;
    array.reserve(entries.size());
    for (const QString& entry : entries)
        array.emplace_back(entry);
    return platform::JsonWriter::write(platform::JsonValue(std::move(array)));
}

std::optional<QSet<QString>> GuardAllowlist::decode(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QSet<QString> entries;
    for (const QJsonValue& value : document.array()) {
        if (!value.isString())
            return std::nullopt;
        entries.insert(value.toString());
    }
    return entries;
}

bool GuardAllowlist::save()
{
    const QString folder = QFileInfo(m_filePath).absolutePath();
    QDir().mkpath(folder);
    if (m_keepUndecodableFile) {
        // The user's list may be recoverable by hand; never overwrite it unseen.
        const QString copy = m_filePath + QStringLiteral(".corrupt");
        QFile::remove(copy);
        if (!QFile::copy(m_filePath, copy) && QFile::exists(m_filePath))
            return false;
        m_keepUndecodableFile = false;
    }
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(encode(sortedEntries()));
    return file.commit();
}

} // namespace zelvix
