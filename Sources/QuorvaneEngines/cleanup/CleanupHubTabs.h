#pragma once

#include "texts/LocalizedKey.h"

#include <QObject>
#include <QString>

#include <array>
#include <optional>
#include <span>

namespace zelvix {

/// The cleanup hub's three groups and twelve tabs (QML: the namespace `CleanupHub`, whose
/// enumerations the hub's buttons carry and its actions take). Plain values.
namespace CleanupHub {
Q_NAMESPACE

/// The groups whose tabs fill the selector's second row, in display order.
enum class CleanupGroup { cleaning, analytics, proTools };
Q_ENUM_NS(CleanupGroup)

/// The hub's tabs, in declaration order (the order of the numbers, not of the rows).
enum class CleanTab {
    smartClean,
    spaceHogs,
    largeFiles,
    duplicates,
    storageLens,
    devSweeper,
    apfsSnapshots,
    diskBenchmark,
    similarPhotos,
    messengers,
    soundLibrary,
    clutter
};
Q_ENUM_NS(CleanTab)
} // namespace CleanupHub

using CleanupGroup = CleanupHub::CleanupGroup;
using CleanTab = CleanupHub::CleanTab;

namespace CleanupGroups {
inline constexpr std::array<CleanupGroup, 3> allCases = {CleanupGroup::cleaning, CleanupGroup::analytics,
                                                         CleanupGroup::proTools};

/// The group's Polish name, kept as its raw value: "Czyszczenie", "Duże Dane", "Narzędzia Pro".
/// Never shown; see `title`.
QString rawValue(CleanupGroup group);
/// The key of the group button's label.
LocalizedKey titleKey(CleanupGroup group);
/// The group button's label in the interface language ("Pro Tools").
QString title(CleanupGroup group);
/// The case name ("cleaning", "analytics", "proTools").
QString caseName(CleanupGroup group);
std::optional<CleanupGroup> fromCaseName(const QString& name);
/// The system symbol of the group's button.
QString icon(CleanupGroup group);
/// The group's tabs in display order: 4, 5 and 3 of them.
std::span<const CleanTab> tabs(CleanupGroup group);
/// The first group, in declaration order, that holds `tab`.
std::optional<CleanupGroup> groupOf(CleanTab tab);
} // namespace CleanupGroups

namespace CleanTabs {
inline constexpr std::array<CleanTab, 12> allCases = {
    CleanTab::smartClean,    CleanTab::spaceHogs,  CleanTab::largeFiles,    CleanTab::duplicates,
    CleanTab::storageLens,   CleanTab::devSweeper, CleanTab::apfsSnapshots, CleanTab::diskBenchmark,
    CleanTab::similarPhotos, CleanTab::messengers, CleanTab::soundLibrary,  CleanTab::clutter,
};

/// The case name, which is also the tab's identifier ("smartClean").
QString rawValue(CleanTab tab);
std::optional<CleanTab> fromRawValue(const QString& raw);
/// The key of the tab's title in the interface language.
LocalizedKey titleKey(CleanTab tab);
/// The title in the interface language ("Where's my disk gone?").
QString title(CleanTab tab);
/// The tab button's short label in the interface language ("Large Files", "Duże Pliki").
QString shortTitle(CleanTab tab);
/// The system symbol of the tab's button and menu item.
QString icon(CleanTab tab);

/// What a tab shows: a QML screen made without arguments, or the "coming later" placeholder
/// while `source` is empty.
struct Screen
{
    /// A "qrc:" URL; empty for the placeholder.
    QString source;
    /// Space left below the screen, in points.
    double bottomPadding = 0;
};
/// The one table of the tabs' screens (CleanTabScreens.cpp).
Screen screen(CleanTab tab);
} // namespace CleanTabs

} // namespace zelvix
