/*
 * Holds the clipboard history in memory, newest first, and mirrors it to one JSON file. The
 * constructor prepares the folder and runs load() once; after that record(), remove() and clear()
 * edit m_entries, announce a change through entriesChanged() and then rewrite the whole file
 * through save(), so a directly connected listener runs while the file still has the old content.
 * Without a persistence path load() and save() return at once and only the memory copy exists. The
 * file is an array of objects with text and copiedAt.
 */
#include "clipboard/ClipboardHistoryStore.h"

#include "clipboard/GraphemeText.h"
#include "JsonWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace zelvix {
namespace {

// Dates further out than this do not fit a QDateTime; a file holding one is damaged.
constexpr double kLargestStoredSeconds = 1.0e14;

bool isBlank(const QString& text)
{
    // An empty text has no character that fails the test, so it counts as blank too.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

// Writes `bytes` to `path` through a temporary file in the same folder that is created
// readable and writable by the user alone, so the history is never readable by others,
// not even for a moment, and a reader never sees half a file.
bool writePrivateFileAtomically(const QString& path, const QByteArray& bytes)
{
    // mkostemp replaces the six X in place, so this buffer holds the real name needed by rename
    // and unlink below. Staying in the target's folder keeps both names on one file system, which
    // rename needs.
    QByteArray temporary = QFile::encodeName(path) + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = true;
    // write may take only part of the bytes, so the loop continues from what was accepted; an
    // interrupted call is repeated and does not count as a failure.
    for (qsizetype written = 0; ok && written < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            ok = false;
        else
            written += n;
    }
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    ok = ok && ::fsync(fd) == 0;
    // close stands first in the expression so that the descriptor is released even when an earlier
    // step failed.
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temporary.constData(), QFile::encodeName(path).constData()) == 0;
    if (!ok)
        ::unlink(temporary.constData());
    return ok;
}

} // namespace

ClipboardHistoryStore& ClipboardHistoryStore::shared()
{
    static ClipboardHistoryStore store(defaultPersistencePath());
    return store;
}

std::optional<QString> ClipboardHistoryStore::defaultPersistencePath()
{
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataFolder.isEmpty())
        return std::nullopt;
    return dataFolder + QStringLiteral("/Zelvix/clipboard-history.json");
}

ClipboardHistoryStore::ClipboardHistoryStore(std::optional<QString> persistencePath, Clock clock,
                                             QObject* parent)
    : QObject(parent), m_persistencePath(std::move(persistencePath)), m_clock(std::move(clock))
{
    if (!m_clock)
        m_clock = [] { return QDateTime::currentDateTimeUtc(); };
    // The folder has to exist before the first save, because mkostemp creates a file but no
    // folders.
    if (m_persistencePath)
        QDir().mkpath(QFileInfo(*m_persistencePath).absolutePath());
    load();
}

bool ClipboardHistoryStore::textsEqual(const QString& a, const QString& b)
{
    if (a == b)
        return true;
    // Decomposing both sides makes "é" as U+00E9 equal to "e" followed by U+0301. The plain
    // comparison above spares identical texts this work.
    return a.normalized(QString::NormalizationForm_D) == b.normalized(QString::NormalizationForm_D);
}

void ClipboardHistoryStore::record(const QString& text)
{
    if (isBlank(text))
        return;
    if (GraphemeText::isLongerThan(text, kMaximumCharacters))
        return;
    // A repeat of the newest text keeps that entry's id and time, and causes neither a signal nor
    // a write.
    if (!m_entries.empty() && textsEqual(m_entries.front().text, text))
        return;

    // An older copy of the same text is dropped first, so the text moves to the front with a new
    // id and time instead of appearing twice.
    std::erase_if(m_entries, [&text](const ClipboardEntry& e) { return textsEqual(e.text, text); });
    m_entries.insert(m_entries.begin(), ClipboardEntry{QUuid::createUuid(), text, m_clock()});
    if (m_entries.size() > size_t(kMaximumEntries))
        m_entries.resize(size_t(kMaximumEntries));
    emit entriesChanged();
    save();
}

void ClipboardHistoryStore::remove(const ClipboardEntry& entry)
{
    const auto removed =
        std::erase_if(m_entries, [&entry](const ClipboardEntry& e) { return e.id == entry.id; });
    if (removed > 0)
        emit entriesChanged();
    save();
}

void ClipboardHistoryStore::clear()
{
    const bool hadEntries = !m_entries.empty();
    m_entries.clear();
    if (hadEntries)
        emit entriesChanged();
    save();
}

void ClipboardHistoryStore::load()
{
    if (!m_persistencePath)
        return;
    QFile file(*m_persistencePath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return;

    // Entries collect in a local list, so one bad element abandons the load with m_entries
    // untouched.
    std::vector<ClipboardEntry> loaded;
    const QJsonArray array = document.array();
    loaded.reserve(size_t(array.size()));
    for (const QJsonValue& element : array) {
        if (!element.isObject())
            return;
        const QJsonObject object = element.toObject();
        const QJsonValue text = object.value(QStringLiteral("text"));
        const QJsonValue copiedAt = object.value(QStringLiteral("copiedAt"));
        // The negated comparison also refuses not-a-number, which a plain "greater or equal" test
        // would let through.
        if (!text.isString() || !copiedAt.isDouble() ||
            !(std::fabs(copiedAt.toDouble()) < kLargestStoredSeconds))
            return;
        const std::optional<QDateTime> date = platform::JsonWriter::readDate(copiedAt);
        if (!date)
            return;
        loaded.push_back(ClipboardEntry{QUuid::createUuid(), text.toString(), *date});
    }
    m_entries = std::move(loaded);
    emit entriesChanged();
}

void ClipboardHistoryStore::save() const
{
    if (!m_persistencePath)
        return;
    platform::JsonArray array;
    array.reserve(m_entries.size());
    for (const ClipboardEntry& entry : m_entries) {
        array.push_back(platform::JsonObject{
            {QStringLiteral("text"), entry.text},
            {QStringLiteral("copiedAt"), platform::JsonWriter::date(entry.copiedAt)},
        });
    }
    // A failed write is passed over: the history in memory stays right for this run.
    writePrivateFileAtomically(*m_persistencePath, platform::JsonWriter::write(array));
}

} // namespace zelvix
