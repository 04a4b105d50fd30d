/*
 * Supplies the labels, icons, names and grouping of the cleanup hub's tabs from constant tables.
 * Lookups for a tab index one table by the tab's enum number, while lookups for a group go through
 * switches and three lists of tabs. Names go to and from text through Qt's meta-object data, so
 * renaming an enumerator changes the text these conversions give and accept. A title takes two
 * steps: a key is picked here, and t turns it into text at the moment of the call.
 */
#include "cleanup/CleanupHubTabs.h"

#include "texts/LocalizedKey.h"
#include "texts/Text.h"

#include <QMetaEnum>

namespace zelvix {
namespace {

// The tab is not stored: a row belongs to the tab whose enum number equals the row's position. A
// tab inserted into the enum needs its row at the same position in the table.
struct TabRow
{
    LocalizedKey titleKey;
    LocalizedKey shortTitleKey;
    const char* icon;
};

// In declaration order.
constexpr std::array<TabRow, 12> kTabs = {{
    {"cleanupTabSmartClean"_key, "cleanupTabShortSmartClean"_key, "sparkles"},
    {"cleanupTabSpaceHogs"_key, "cleanupTabShortSpaceHogs"_key, "magnifyingglass"},
    {"cleanupTabLargeFiles"_key, "cleanupTabShortLargeFiles"_key, "arrow.up.left.and.arrow.down.right"},
    {"cleanupTabDuplicates"_key, "cleanupTabShortDuplicates"_key, "doc.on.doc"},
    {"cleanupTabStorageLens"_key, "cleanupTabShortStorageLens"_key, "chart.pie.fill"},
    {"devSweeperTabTitle"_key, "cleanupTabShortDevSweeper"_key, "curlybraces"},
    {"apfsSnapshotsTabTitle"_key, "cleanupTabShortSnapshots"_key, "clock.arrow.circlepath"},
    {"diskBenchmarkTabTitle"_key, "cleanupTabShortBenchmark"_key, "speedometer"},
    {"similarPhotosTabTitle"_key, "cleanupTabShortPhotos"_key, "photo.stack.fill"},
    {"messengersTabTitle"_key, "cleanupTabShortMessengers"_key, "bubble.left.and.bubble.right.fill"},
    {"soundLibraryTabTitle"_key, "cleanupTabShortSounds"_key, "music.note.list"},
    {"clutterTabTitle"_key, "cleanupTabShortDesktop"_key, "tray.full.fill"},
}};

// Display order, independent of the enum's numbers: messengers is number 9 there, yet comes second
// here.
constexpr std::array<CleanTab, 4> kCleaningTabs = {CleanTab::smartClean, CleanTab::messengers,
                                                   CleanTab::clutter, CleanTab::soundLibrary};
// Together the three lists hold each of the twelve tabs exactly once, so groupOf has one answer
// for each tab.
constexpr std::array<CleanTab, 5> kAnalyticsTabs = {CleanTab::spaceHogs, CleanTab::largeFiles,
                                                    CleanTab::duplicates, CleanTab::similarPhotos,
                                                    CleanTab::storageLens};
constexpr std::array<CleanTab, 3> kProToolsTabs = {CleanTab::apfsSnapshots, CleanTab::diskBenchmark,
                                                   CleanTab::devSweeper};

// There is no range check, and a number outside 0 to 11 would read past the table. An integer from
// elsewhere must be validated before it is cast to a tab.
const TabRow& row(CleanTab tab)
{
    return kTabs[std::size_t(tab)];
}

// A number without an enumerator makes valueToKey return null, which becomes a null string here.
template <typename Enum> QString enumKey(Enum value)
{
    return QString::fromLatin1(QMetaEnum::fromType<Enum>().valueToKey(int(value)));
}

// Parses the name, then converts the result back and compares: "CleanTab::clutter" comes back as
// "clutter", differs from the input and is refused.
template <typename Enum> std::optional<Enum> enumFromKey(const QString& name)
{
    // Success is read from this flag rather than from the value, because 0 is a valid enumerator.
    bool ok = false;
    const int value = QMetaEnum::fromType<Enum>().keyToValue(name.toLatin1().constData(), &ok);
    // keyToValue also accepts scoped and or-ed forms; only a plain case name counts.
    if (!ok || enumKey(Enum(value)) != name)
        return std::nullopt;
    return Enum(value);
}

} // namespace

namespace CleanupGroups {

QString rawValue(CleanupGroup group)
{
    switch (group) {
    case CleanupGroup::cleaning:
        return QStringLiteral("Czyszczenie");
    case CleanupGroup::analytics:
        return QStringLiteral("Duże Dane");
    case CleanupGroup::proTools:
        return QStringLiteral("Narzędzia Pro");
    }
    return {};
}

// proTools leaves the switch and shares the last return, so a value outside the enum would get the
// Pro Tools key as well.
LocalizedKey titleKey(CleanupGroup group)
{
    switch (group) {
    case CleanupGroup::cleaning:
        return "cleanupGroupCleaning"_key;
    case CleanupGroup::analytics:
        return "cleanupGroupAnalytics"_key;
    case CleanupGroup::proTools:
        break;
    }
    return "cleanupGroupProTools"_key;
}

QString title(CleanupGroup group)
{
    return t(titleKey(group));
}

QString caseName(CleanupGroup group)
{
    return enumKey(group);
}

std::optional<CleanupGroup> fromCaseName(const QString& name)
{
    return enumFromKey<CleanupGroup>(name);
}

QString icon(CleanupGroup group)
{
    switch (group) {
    case CleanupGroup::cleaning:
        return QStringLiteral("sparkles");
    case CleanupGroup::analytics:
        return QStringLiteral("magnifyingglass");
    case CleanupGroup::proTools:
        return QStringLiteral("wrench.and.screwdriver");
    }
    return {};
}

// The span points into constant tables that live as long as the program, so callers may keep it. A
// value outside the enum gives an empty span.
std::span<const CleanTab> tabs(CleanupGroup group)
{
    switch (group) {
    case CleanupGroup::cleaning:
        return kCleaningTabs;
    case CleanupGroup::analytics:
        return kAnalyticsTabs;
    case CleanupGroup::proTools:
        return kProToolsTabs;
    }
    return {};
}

std::optional<CleanupGroup> groupOf(CleanTab tab)
{
    for (CleanupGroup group : allCases) {
        for (CleanTab member : tabs(group)) {
            if (member == tab)
                return group;
        }
    }
    return std::nullopt;
}

} // namespace CleanupGroups

namespace CleanTabs {

QString rawValue(CleanTab tab)
{
    return enumKey(tab);
}

std::optional<CleanTab> fromRawValue(const QString& raw)
{
    return enumFromKey<CleanTab>(raw);
}

LocalizedKey titleKey(CleanTab tab)
{
    return row(tab).titleKey;
}

QString title(CleanTab tab)
{
    return t(titleKey(tab));
}

QString shortTitle(CleanTab tab)
{
    return t(row(tab).shortTitleKey);
}

QString icon(CleanTab tab)
{
    return QString::fromLatin1(row(tab).icon);
}

} // namespace CleanTabs

} // namespace zelvix
