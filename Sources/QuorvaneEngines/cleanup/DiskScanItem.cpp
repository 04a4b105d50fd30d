/*
 * Builds scan items and gives them their labels and hash. An item comes either from a bare path or
 * from an entry a scan described; only the second kind carries the state that deletion compares
 * with the disk. A label is the producer's own text if there is one, otherwise it is worked out
 * from the last path component by a rule table and then by stripping domain prefixes.
 */
#include "cleanup/DiskScanItem.h"

#include <QHashFunctions>

#include <array>

namespace zelvix {
namespace {

// `contains` has to be in lower case: it is searched for, case-sensitively, in a name already
// lower-cased, so a capital letter here would never match.
struct NameRule
{
    const char* contains;
    const char* result;
};

// Tested from the top on the lower-cased name; the first match names the owner. The order
// matters: "pip" before "word", "chrome" before "optguide" and "service worker".
constexpr std::array<NameRule, 27> kNameRules = {{
    {"spotify", "Spotify"},
    {"chrome", "Google Chrome"},
    {"telegram", "Telegram"},
    {"slack", "Slack"},
    {"discord", "Discord"},
    {"teams", "Microsoft Teams"},
    {"opera", "Opera"},
    {"zoom", "Zoom"},
    {"signal", "Signal"},
    {"playwright", "Playwright Browsers"},
    {"homebrew", "Homebrew"},
    {"coresimulator", "iOS CoreSimulator"},
    {"deriveddata", "Xcode DerivedData"},
    {"pnpm", "pnpm Store"},
    {"pip", "Python pip"},
    {"node-gyp", "Node.js Build Cache"},
    {"mediaanalysisd", "macOS Media Analysis"},
    {"photoanalysisd", "macOS Photo Analysis"},
    {"word", "Microsoft Word"},
    {"excel", "Microsoft Excel"},
    {"powerpoint", "Microsoft PowerPoint"},
    {"outlook", "Microsoft Outlook"},
    {"termius", "Termius"},
    {"optguide", "Chrome AI Models"},
    {"service worker", "Chrome Web Cache"},
    {"wallpaper", "macOS Wallpaper Cache"},
    {".npm", "npm Cache"},
}};

constexpr std::array<const char*, 4> kDomainPrefixes = {"com.", "org.", "net.", "io."};

} // namespace

QString DiskScanItem::label() const
{
    if (customDisplayName && !customDisplayName->isEmpty())
        return *customDisplayName;
    return humanReadableName(nativePath.displayName());
}

QString DiskScanItem::humanReadableName(const QString& name)
{
    // Full Unicode case mapping, so names beyond ASCII compare as the user reads them.
    const QString lower = name.toLower();
    // Only the bare name matches here. "com.google.Keystone" passes through, finds no rule and
    // ends up as "google.Keystone".
    if (lower == QLatin1String("google"))
        return QStringLiteral("Google Chrome");
    for (const NameRule& rule : kNameRules) {
        if (lower.contains(QLatin1String(rule.contains)))
            return QString::fromLatin1(rule.result);
    }
    QString result = name;
    // Each prefix is tried once, in table order, on what the earlier ones left: "com.org.example"
    // becomes "example", but "org.com.example" stops at "com.example". The test is case-sensitive
    // and works on the original spelling.
    for (const char* prefix : kDomainPrefixes) {
        if (result.startsWith(QLatin1String(prefix)))
            result.remove(0, qsizetype(qstrlen(prefix)));
    }
    return result;
}

DiskScanItem DiskScanItem::atPath(const QString& path, std::int64_t sizeBytes,
                                  std::optional<QString> customDisplayName, bool isTrashItem)
{
    return DiskScanItem{path, platform::NativePath::fromText(path), sizeBytes, std::move(customDisplayName),
                        isTrashItem, {}, std::nullopt};
}

// The size goes in twice, for display and into the removal candidate, so both start from the same
// scan-time figure.
DiskScanItem DiskScanItem::ofEntry(const platform::FileEntry& entry, std::int64_t sizeBytes,
                                   std::optional<QString> customDisplayName)
{
    return DiskScanItem{entry.nativePath.identifier(), entry.nativePath, sizeBytes, std::move(customDisplayName),
                        false, {}, platform::RemovalCandidate::of(entry, sizeBytes)};
}

// `trashEntries` and `listed` take part in equality but not in the hash. Equal items still hash
// alike; items differing only in those two fields merely collide.
size_t qHash(const DiskScanItem& item, size_t seed)
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, item.id);
    seed = combine(seed, item.nativePath.bytes());
    seed = combine(seed, qint64(item.sizeBytes));
    seed = combine(seed, item.customDisplayName.has_value());
    if (item.customDisplayName)
        seed = combine(seed, *item.customDisplayName);
    return combine(seed, item.isTrashItem);
}

} // namespace zelvix
