#pragma once

#include "sweepers/PrivacyCategory.h"
#include "sweepers/PrivacyItem.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace zelvix {

/// One row of the privacy scan: where a trace lies and when it is listed.
struct PrivacyTraceRule
{
    /// How the row counts the entries it covers.
    enum class Count {
        /// Always 1.
        one,
        /// The top-level entries of the first `countedPaths` paths (all paths when -1).
        entriesOfFolders,
        /// The number of paths that exist.
        existingPaths,
    };
    /// When the row is listed.
    enum class Listing {
        always,
        /// Its size or its count is above 0.
        sizeOrCount,
        /// At least one of its paths exists.
        anyExists,
        /// At least one of its paths exists, and its size or its count is above 0.
        anyExistsWithSizeOrCount,
    };

    /// Which traces of a browser of this system the row also covers.
    enum class BrowserTrace {
        none,
        cache,
        /// History databases, emptied in place.
        history,
        /// Cookie databases, emptied in place.
        cookies,
    };

    QString id;
    QString appName;
    QString icon;
    PrivacyCategory category = PrivacyCategory::browserCache;
    bool isSafeDefault = false;
    /// Relative to the home folder, in order.
    QStringList paths;
    /// Only the paths that exist become the item's.
    bool existingPathsOnly = false;
    /// Examined only with Full Disk Access.
    bool needsFullDiskAccess = false;
    Count count = Count::one;
    int countedPaths = -1;
    Listing listing = Listing::always;
    /// The browser of this system (`LinuxBrowser::rowPrefix`) whose profiles, in all its
    /// homes, add the places of `browserTrace` that exist after `paths`; empty for none.
    QString linuxBrowser;
    BrowserTrace browserTrace = BrowserTrace::none;
};

namespace PrivacyTraceTable {

/// The identifier of the clipboard's row, which has no paths.
inline constexpr const char* clipboardID = "system_clipboard";
/// The size the clipboard's row is given, whatever the clipboard holds.
inline constexpr int clipboardSizeBytes = 1024;

/// The fifteen file rows of the Mac places, in order; those of a browser this system has read
/// that browser's profiles too. The scan walks them, then `linuxOnlyRules`, then the
/// clipboard's row.
const std::vector<PrivacyTraceRule>& fileRules();
/// The rows of this system's browsers whose traces have no Mac place: Chromium's, and the
/// histories and cookie stores of Firefox, Brave, Edge and Vivaldi. Listed only where found.
const std::vector<PrivacyTraceRule>& linuxOnlyRules();
/// `fileRules` followed by `linuxOnlyRules`: what a scan walks.
const std::vector<PrivacyTraceRule>& scannedRules();
/// The clipboard's row without its count.
const PrivacyTraceRule& clipboardRule();

/// The name a screen shows for `item`: a product's own name as stored, and the rows named
/// by what they hold (the shell histories, the clipboard, the system's traces) in the interface
/// language.
QString shownAppName(const PrivacyItem& item);

/// The row's item before anything of the disk is known: its identity and texts, no paths.
PrivacyItem itemOf(const PrivacyTraceRule& rule);

/// The files that belong to the database at `path` and go with it: its "-journal", "-wal" and
/// "-shm" files when it is a browser's history or cookie database ("History", "Cookies",
/// "History.db", "places.sqlite", "cookies.sqlite"), else none.
QStringList databaseCompanions(const QString& path);

} // namespace PrivacyTraceTable

} // namespace zelvix
