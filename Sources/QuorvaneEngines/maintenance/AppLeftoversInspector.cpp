/*
 * Reports large, long-unchanged Library entries whose names match no installed application.
 * scanLeftovers first collects the signatures of installed applications and fixes one cutoff time,
 * then puts both folders through the same sequence: name tests, age test, size measurement. Names
 * are compared in lower case, so the signature set must hold lower-case texts only. Entries that
 * pass become items through makeItem, and the combined list is sorted by size at the end.
 */
#include "maintenance/AppLeftoversInspector.h"

#include "maintenance/FilePackages.h"

#include "BundleInfo.h"
#include "DirectoryHandle.h"
#include "FileTreeWalker.h"

#include <QFile>

#include <algorithm>

namespace zelvix {
namespace {

using Clock = std::chrono::system_clock;

// 5 MiB (5 * 1024 * 1024). The comparison is strict, so an entry of exactly this size is not
// reported.
constexpr std::int64_t kSupportMinimumBytes = 5242880;
// 2 MiB, also compared strictly.
constexpr std::int64_t kSavedStateMinimumBytes = 2097152;
// 14 days: 14 * 24 * 3600 = 1209600 seconds.
constexpr auto kUnchangedFor = std::chrono::seconds(1209600);

// The bundle identifier declared by an application bundle, or empty. Info.plist files of
// up to 4 MiB are read.
QString bundleIdentifier(const QString& bundlePath)
{
    return platform::BundleInfo::read(bundlePath, 4 * 1024 * 1024).identifier().value_or(QString());
}

// Anything finer than a millisecond is cut off, and the result is in UTC.
QDateTime toDateTime(Clock::time_point point)
{
    using namespace std::chrono;
    return QDateTime::fromMSecsSinceEpoch(duration_cast<milliseconds>(point.time_since_epoch()).count(),
                                          Qt::UTC);
}

// Upper-cases the first character of each word and lower-cases the rest. Only white space starts a
// new word: "my-editor pro" becomes "My-editor Pro".
QString capitalized(const QString& text)
{
    QString result;
    result.reserve(text.size());
    bool wordStart = true;
    for (const QChar c : text) {
        if (c.isSpace()) {
            wordStart = true;
            result.append(c);
            continue;
        }
        result.append(wordStart ? c.toUpper() : c.toLower());
        wordStart = false;
    }
    return result;
}

// The display source is separate from the path because saved states pass their name without its
// extension.
AppLeftoverItem makeItem(const QString& path, const QString& displaySource, std::int64_t size,
                         std::optional<Clock::time_point> modified, AppLeftoverItem::LeftoverKind kind)
{
    AppLeftoverItem item;
    item.id = path;
    item.path = path;
    item.url = QUrl::fromLocalFile(path);
    item.appName = AppLeftoversInspector::cleanDisplayName(displaySource);
    item.sizeBytes = size;
    // An undated entry keeps lastModified empty instead of getting a made-up date.
    if (modified)
        item.lastModified = toDateTime(*modified);
    item.kind = kind;
    return item;
}

} // namespace

AppLeftoversInspector::AppLeftoversInspector(platform::HostPaths paths,
                                             std::function<Clock::time_point()> now)
    : m_paths(std::move(paths)), m_now(std::move(now))
{
}

// A plain prefix test, not one for whole words: "Docker" starts with "dock" and is passed over
// too. The prefixes must be written in lower case, as only the name is lowered.
bool AppLeftoversInspector::hasSkipPrefix(const QString& name)
{
    static const char* const kPrefixes[] = {
        "com.apple.", "apple",         "system",     "icloud",    "clouddocs", "mobilesync", "addressbook",
        "accounts",   "crashreporter", "quicklook",  "spotlight", "siri",      "safari",     "finder",
        "dock",       "zelvix",        "quillastra", "quorvane",  "google",    "microsoft",
    };
    const QString lower = name.toLower();
    return std::any_of(std::begin(kPrefixes), std::end(kPrefixes),
                       [&](const char* prefix) { return lower.startsWith(QLatin1String(prefix)); });
}

// Looks at bundles lying directly in the four folders. A folder that cannot be read adds nothing
// and does not stop the others.
QSet<QString> AppLeftoversInspector::collectInstalledAppSignatures() const
{
    QSet<QString> signatures;
    const QStringList folders = {
        m_paths.map(QStringLiteral("/Applications")),
        m_paths.map(QStringLiteral("/System/Applications")),
        m_paths.map(QStringLiteral("/System/Cryptexes/App/System/Applications")),
        m_paths.home(QStringLiteral("Applications")),
    };
    for (const QString& folder : folders) {
        const auto names = platform::DirectoryHandle::open(folder, folder).names();
        if (!names)
            continue;
        for (const QByteArray& native : *names) {
            const QString name = QFile::decodeName(native);
            if (name.startsWith(QLatin1Char('.')) ||
                FilePackages::pathExtension(name).toLower() != QLatin1String("app"))
                continue;
            // "My Editor.app" contributes "my editor" and "myeditor", then its bundle identifier
            // in lower case if it declares one. The form without blanks is what the compact name
            // in isKnownInstalledApp is matched against.
            const QString plain = FilePackages::deletingPathExtension(name).toLower();
            signatures.insert(plain);
            signatures.insert(QString(plain).remove(QLatin1Char(' ')));
            const QString identifier = bundleIdentifier(folder + QLatin1Char('/') + name);
            if (!identifier.isEmpty())
                signatures.insert(identifier.toLower());
        }
    }
    return signatures;
}

// Tries the whole name, then the name without separators, then single parts of a dotted name. A
// match on any of them is enough, which leans towards not reporting an entry.
bool AppLeftoversInspector::isKnownInstalledApp(const QString& name, const QSet<QString>& installedApps)
{
    const QString lower = name.toLower();
    QString compact = lower;
    // "My-Editor" and "my_editor" both become "myeditor", the blank-free form stored for "My
    // Editor.app".
    compact.remove(QLatin1Char(' ')).remove(QLatin1Char('-')).remove(QLatin1Char('_'));
    if (installedApps.contains(lower) || installedApps.contains(compact))
        return true;
    const QStringList pieces = lower.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    // A name made only of dots has no pieces, and last() must not be called on an empty list.
    if (pieces.isEmpty())
        return false;
    // Lets "com.example.editor" match an installed "Editor.app", even if that bundle declares
    // another identifier.
    if (installedApps.contains(pieces.last()))
        return true;
    // Covers a suffix after the application's name: in "com.example.editor.helper" the last but
    // one piece, "editor", is what matches.
    return pieces.size() >= 2 && installedApps.contains(pieces.at(pieces.size() - 2));
}

QString AppLeftoversInspector::cleanDisplayName(const QString& name)
{
    if (!name.contains(QLatin1Char('.')))
        return name;
    const QStringList pieces = name.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    // A last piece of one or two characters says too little on its own, so "com.example.v2" is
    // shown whole.
    if (pieces.isEmpty() || pieces.last().size() <= 2)
        return name;
    return capitalized(pieces.last());
}

std::vector<AppLeftoverItem> AppLeftoversInspector::scanLeftovers() const
{
    const QString home = m_paths.homeDirectory();
    // Gathered once for both folders, since it opens every application bundle found.
    const QSet<QString> installed = collectInstalledAppSignatures();
    // One cutoff for the whole scan, so that a long measurement does not shift the limit between
    // entries.
    const Clock::time_point cutoff = m_now() - kUnchangedFor;
    std::vector<AppLeftoverItem> items;

    platform::WalkOptions measure;
    measure.anchor = home;

    const QString supportPath = m_paths.home(QStringLiteral("Library/Application Support"));
    if (const auto entries = platform::DirectoryHandle::open(supportPath, home).entries()) {
        for (const platform::FileEntry& entry : *entries) {
            // The cheap name and date tests come first because directorySize has to go through the
            // whole tree below an entry.
            if (entry.isHidden() || hasSkipPrefix(entry.name) || isKnownInstalledApp(entry.name, installed))
                continue;
            // A folder modified exactly at the cutoff still counts as old enough. Loose files are
            // not reported from this folder.
            if (!entry.isDirectory() || entry.modified > cutoff)
                continue;
            const std::int64_t size = platform::FileTreeWalker::directorySize(entry.path, measure);
            if (size > kSupportMinimumBytes)
                items.push_back(makeItem(entry.path, entry.name, size, entry.modified,
                                         AppLeftoverItem::LeftoverKind::applicationSupport));
        }
    }

    const QString statePath = m_paths.home(QStringLiteral("Library/Saved Application State"));
    const platform::DirectoryHandle states = platform::DirectoryHandle::open(statePath, home);
    // Reads names rather than full entries, so a state whose details cannot be read still reaches
    // the checks below.
    if (const auto names = states.names()) {
        for (const QByteArray& native : *names) {
            const QString name = QFile::decodeName(native);
            if (name.startsWith(QLatin1Char('.')) ||
                FilePackages::pathExtension(name).toLower() != QLatin1String("savedstate"))
                continue;
            // "com.example.editor.savedState" is judged as "com.example.editor". With the
            // extension left on, the display name would come out as "Savedstate".
            const QString bare = FilePackages::deletingPathExtension(name);
            if (hasSkipPrefix(bare) || isKnownInstalledApp(bare, installed))
                continue;
            // Unreadable values leave the entry undated rather than skipped.
            const auto entry = states.entry(native);
            const std::optional<Clock::time_point> modified =
                entry ? std::optional<Clock::time_point>(entry->modified) : std::nullopt;
            // Only a known, recent date excludes the state; an undated one goes on to be measured.
            if (modified && *modified > cutoff)
                continue;
            const QString path = statePath + QLatin1Char('/') + name;
            const std::int64_t size = platform::FileTreeWalker::directorySize(path, measure);
            if (size > kSavedStateMinimumBytes)
                items.push_back(
                    makeItem(path, bare, size, modified, AppLeftoverItem::LeftoverKind::savedState));
        }
    }

    // Stable, so of two equal sizes an Application Support entry stays ahead of a saved state, as
    // it was added first.
    std::stable_sort(items.begin(), items.end(), [](const AppLeftoverItem& a, const AppLeftoverItem& b) {
        return a.sizeBytes > b.sizeBytes;
    });
    return items;
}

} // namespace zelvix
