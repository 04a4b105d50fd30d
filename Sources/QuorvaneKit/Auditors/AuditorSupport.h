#pragma once

#include "CodeSigningReport.h"
#include "FileEntry.h"
#include "FileTreeWalker.h"
#include "HostPaths.h"

#include <QByteArray>
#include <QCollator>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

struct sqlite3_stmt;

namespace zelvix {

namespace platform {
class ToolRunner;
}

/// What the auditors share: how they list folders, read files, run tools and sort their
/// answers. Paths are logical; every I/O call maps them through the given `HostPaths`.
/// Nothing here throws: a failure answers absent or empty. Any thread.
/// The code-signature verdict of the file or bundle at a logical path.
using SignatureLookup = std::function<CodeSigningReport(const QString& path)>;

namespace AuditorSupport {

/// The verdicts of the process-wide `CodeSignValidator`.
SignatureLookup sharedValidator();

/// The names of the folder's direct entries, hidden ones (a leading ".") left out, in the
/// order the file system lists them; absent when the folder cannot be listed.
std::optional<QStringList> listVisibleEntries(const platform::HostPaths& paths, const QString& folder);

/// The whole regular file (at most `maxBytes`); absent when it cannot be read or is larger.
std::optional<QByteArray> readWholeFile(const platform::HostPaths& paths, const QString& file,
                                        qint64 maxBytes = 16 * 1024 * 1024);

/// Walks below the logical folder with the shared walker (links never followed) and hands
/// each entry over with its logical path. False when the folder cannot be opened.
using LogicalVisitor =
    std::function<platform::WalkStep(const platform::FileEntry& entry, const QString& path)>;
bool walkLogical(const platform::HostPaths& paths, const QString& folder,
                 const platform::WalkOptions& options, const LogicalVisitor& visit);

/// Whether anything (a file, folder or link target) exists at the logical path.
bool exists(const platform::HostPaths& paths, const QString& path);

/// Runs the tool with its fixed arguments and answers its standard output as UTF-8 text;
/// absent when the tool could not start (or ran out of time) or printed something that is
/// not UTF-8. The exit status is not examined; standard error is drained and dropped.
std::optional<QString> toolOutput(platform::ToolRunner& runner, const QString& executable,
                                  const QStringList& arguments);

/// A column of the current row of a read-only SQLite query as UTF-8 text; absent for NULL.
std::optional<QString> columnText(sqlite3_stmt* statement, int column);

/// `text` split at white space (spaces, tabs, line breaks), empty pieces dropped.
QStringList splitAtWhiteSpace(const QString& text);

/// The lower-cased extension of the last path component ("" without a dot).
QString lowerExtension(const QString& name);

/// Sorts stably: suspicious items first, then by name in ascending order of the current
/// locale's case-insensitive comparison (equal names keep their order).
template <typename Item, typename IsSuspicious, typename NameOf>
void sortSuspiciousFirst(QList<Item>& items, IsSuspicious isSuspicious, NameOf nameOf)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The collator orders each distinct name once, and the items are sorted by their names'
    // ranks: thousands of processes bear a few hundred names, and a comparison through the
    // collator costs more than the rest of a row. Names the collator holds equal share a rank.
    // (Its sort keys would be cheaper still, but in the C locale they keep the case apart.)
    QHash<QString, qsizetype> rankOfName;
    QStringList names;
    for (const Item& item : items) {
        const QString name = nameOf(item);
        if (!rankOfName.contains(name)) {
            rankOfName.insert(name, 0);
            names.append(name);
        }
    }
    std::sort(names.begin(), names.end(),
              [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    qsizetype rank = 0;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (i > 0 && collator.compare(names[i - 1], names[i]) < 0)
            ++rank;
        rankOfName[names[i]] = rank;
    }
    struct Place
    {
        bool suspicious;
        qsizetype rank;
        qsizetype index;
    };
    std::vector<Place> places;
    places.reserve(std::size_t(items.size()));
    for (qsizetype i = 0; i < items.size(); ++i)
        places.push_back({bool(isSuspicious(items[i])), rankOfName.value(nameOf(items[i])), i});
    std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
        if (a.suspicious != b.suspicious)
            return a.suspicious;
        return a.rank < b.rank;
    });
    QList<Item> sorted;
    sorted.reserve(items.size());
    for (const Place& place : places)
        sorted.append(std::move(items[place.index]));
    items = std::move(sorted);
}

} // namespace AuditorSupport

} // namespace zelvix
