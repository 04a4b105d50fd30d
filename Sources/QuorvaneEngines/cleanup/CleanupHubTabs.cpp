#include "cleanup/CleanupHubTabs.h"

#include "texts/LocalizedKey.h"
#include "texts/Text.h"

#include <QMetaEnum>

namespace zelvix {
namespace {

using K = LocalizedKey;

struct TabRow
{
    K titleKey;
    K shortTitleKey;
    const char* icon;
};

// In declaration order.
constexpr std::array<TabRow, 12> kTabs = {{
    {K::cleanupTabSmartClean, K::cleanupTabShortSmartClean, "sparkles"},
    {K::cleanupTabSpaceHogs, K::cleanupTabShortSpaceHogs, "magnifyingglass"},
    {K::cleanupTabLargeFiles, K::cleanupTabShortLargeFiles, "arrow.up.left.and.arrow.down.right"},
    {K::cleanupTabDuplicates, K::cleanupTabShortDuplicates, "doc.on.doc"},
    {K::cleanupTabStorageLens, K::cleanupTabShortStorageLens, "chart.pie.fill"},
    {K::devSweeperTabTitle, K::cleanupTabShortDevSweeper, "curlybraces"},
    {K::apfsSnapshotsTabTitle, K::cleanupTabShortSnapshots, "clock.arrow.circlepath"},
    {K::diskBenchmarkTabTitle, K::cleanupTabShortBenchmark, "speedometer"},
    {K::similarPhotosTabTitle, K::cleanupTabShortPhotos, "photo.stack.fill"},
    {K::messengersTabTitle, K::cleanupTabShortMessengers, "bubble.left.and.bubble.right.fill"},
    {K::soundLibraryTabTitle, K::cleanupTabShortSounds, "music.note.list"},
    {K::clutterTabTitle, K::cleanupTabShortDesktop, "tray.full.fill"},
}};

constexpr std::array<CleanTab, 4> kCleaningTabs = {CleanTab::smartClean, CleanTab::messengers,
                                                   CleanTab::clutter, CleanTab::soundLibrary};
constexpr std::array<CleanTab, 5> kAnalyticsTabs = {CleanTab::spaceHogs, CleanTab::largeFiles,
                                                    CleanTab::duplicates, CleanTab::similarPhotos,
                                                    CleanTab::storageLens};
constexpr std::array<CleanTab, 3> kProToolsTabs = {CleanTab::apfsSnapshots, CleanTab::diskBenchmark,
                                                   CleanTab::devSweeper};

const TabRow& row(CleanTab tab)
{
    return kTabs[std::size_t(tab)];
}

template <typename Enum> QString enumKey(Enum value)
{
    return QString::fromLatin1(QMetaEnum::fromType<Enum>().valueToKey(int(value)));
}

template <typename Enum> std::optional<Enum> enumFromKey(const QString& name)
{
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

LocalizedKey titleKey(CleanupGroup group)
{
    switch (group) {
    case CleanupGroup::cleaning:
        return K::cleanupGroupCleaning;
    case CleanupGroup::analytics:
        return K::cleanupGroupAnalytics;
    case CleanupGroup::proTools:
        break;
    }
    return K::cleanupGroupProTools;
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
