#pragma once

#include "MenuBarView.h"

#include <QString>
#include <QUrl>


namespace zelvix {

/// The view state that decides the window's screen and height.
struct MenuBarViewFlags
{
    bool showWelcome = false;
    /// The welcome screen shows its customizing page.
    bool welcomeCustomizing = false;
    bool showOnboarding = false;
    bool showSettings = false;
    MenuBarView::Tab selectedTab = MenuBarView::Tab::dashboard;
    bool showsDetails = false;
    /// The height the welcome screen's choosing page needs to show its card whole (its
    /// header, the card and its buttons laid out in the interface language); 0 while unknown.
    int welcomeChoosingHeight = 0;
};

/// Where the window goes when it is shown on a first run.
struct MenuBarRoute
{
    bool showWelcome = false;
    bool showOnboarding = false;

    friend bool operator==(const MenuBarRoute&, const MenuBarRoute&) = default;
};

/// The window's routing and sizing rules.
namespace MenuBarLayout {

/// Welcome, else the helper-installation step, else settings, else the main screen.
MenuBarView::WindowScreen screen(bool showWelcome, bool showOnboarding, bool showSettings);

/// The content height in points, the first rule that holds: welcome 560 (720 while
/// customizing); helper installation 470; settings 600; the guard tab 620; the cleanup,
/// apps and tools tabs 600; the dashboard 740 with a top-process limit of at most 5,
/// else 840, each 160 more while the details are shown.
int dashboardHeight(const MenuBarViewFlags& flags, int topProcessesLimit);

/// On showing: the welcome screen while it was never seen; else the helper-installation
/// step while onboarding is not completed and the helper is not installed; else nothing.
MenuBarRoute routeOnShow(bool hasSeenWelcomeScreen, bool hasCompletedOnboarding, bool helperInstalled);

/// The dashboard's Full Disk Access banner shows while access is missing and the user never
/// dismissed it.
bool showsFullDiskAccessBanner(bool hasFullDiskAccess, bool dismissed);

/// The QML file of a screen: the main screen, or "qrc:/zelvix/qml/settings/<Name>View.qml"
/// for the welcome, helper-installation and settings screens.
QUrl screenSource(MenuBarView::WindowScreen screen);

/// What the dashboard samples on its fast tick while `page` is open beside it: the processor
/// page its load, the memory page the memory, the network page the rates; the battery and disk
/// pages nothing. Without a page, everything. The slow tick samples every figure whatever page
/// is open, since the dashboard stays in view beside it.
DashboardState::SampledFigures sampledFigures(std::optional<DetailPanelKind> page);

/// The tab strip's symbol for a tab ("gauge.with.dots.needle.50percent", ...).
QString tabSymbol(MenuBarView::Tab tab);
/// The tab strip's title for a tab in the interface language ("Dashboard", ...).
QString tabTitle(MenuBarView::Tab tab);

} // namespace MenuBarLayout

} // namespace zelvix
