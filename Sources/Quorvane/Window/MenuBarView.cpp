/*
 * Holds the menu-bar window's view state and turns changes of it into signals that QML follows.
 * The property setters ignore an equal value, store a new one and then emit; the constructor wires
 * those signals so that the derived screen and height are announced too. windowShown and
 * windowHidden bracket the sampling, and the first also routes to the welcome or
 * helper-installation screen. The selected detail is shared by the flyout, the tile outline and
 * the figures the view model samples, so changes of it go through setSelectedDetail. The models
 * and the flyout are held by QPointer and are tested for null before use.
 */
#include "MenuBarView.h"

#include "DetailFlyoutPanel.h"
#include "shared/EnumCases.h"
#include "HelperProtocol.h"
#include "HelperSystemLocations.h"
#include "MenuBarLayout.h"
#include "PermissionsManager.h"
#include "preferences/Settings.h"
#include "applife/TCCPermissionsDetector.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace zelvix {

MenuBarView::MenuBarView(QObject* parent) : MenuBarView(Settings::shared(), platform::HostPaths::real(), parent) {}

// The flow and the dashboard object receive this view while it is still being constructed, before
// any signal is connected.
MenuBarView::MenuBarView(Settings& settings, platform::HostPaths paths, QObject* parent)
    : QObject(parent), m_settings(settings), m_paths(std::move(paths)), m_flow(new MenuBarScreenFlow(*this)),
      m_dashboard(new MenuBarDashboardTab(*this))
{
    // Titles are read in the current language when tabItems is called, so a language change only
    // has to make QML read the list again.
    connect(&m_settings, &Settings::languageChanged, this, &MenuBarView::tabItemsChanged);
    connect(&m_settings, &Settings::dismissedFDABannerChanged, this, &MenuBarView::fullDiskAccessBannerChanged);
    // Every input of the height announces its change through one of these.
    for (auto signal : {&MenuBarView::showWelcomeChanged, &MenuBarView::welcomeModeChanged,
                        &MenuBarView::welcomeChoosingHeightChanged,
                        &MenuBarView::showOnboardingChanged, &MenuBarView::showSettingsChanged,
                        &MenuBarView::selectedTabChanged, &MenuBarView::showsDetailsChanged,
                        &MenuBarView::viewModelChanged}) {
        // Several flags can change without changing the result, so the height is recomputed and
        // compared with the last one, and QML hears only of a real change.
        connect(this, signal, this, [this] {
            const int height = dashboardHeight();
            if (height != m_lastHeight) {
                m_lastHeight = height;
                emit dashboardHeightChanged();
            }
        });
    }
    // The screen is derived from these three flags alone. These connections come after the
    // height's, so for one flag change dashboardHeightChanged is emitted before screenChanged.
    for (auto signal : {&MenuBarView::showWelcomeChanged, &MenuBarView::showOnboardingChanged,
                        &MenuBarView::showSettingsChanged})
        connect(this, signal, this, &MenuBarView::screenChanged);
    // Takes the starting height as the baseline; left at 0, the first signal would announce a
    // change even with the height unchanged.
    m_lastHeight = dashboardHeight();
    setDetailFlyout(DetailFlyoutPanel::shared());
}

void MenuBarView::setDetailFlyout(DetailFlyoutPanel& flyout)
{
    // Without this, a replaced flyout could still clear the selection. On the first call the
    // connection is empty and disconnecting it does nothing.
    disconnect(m_flyoutConnection);
    m_flyout = &flyout;
    // The outline follows the flyout: it goes when the flyout closes itself (its close button).
    m_flyoutConnection = connect(&flyout, &DetailFlyoutPanel::kindChanged, this, [this] {
        if (m_flyout && !m_flyout->kind())
            setSelectedDetail(std::nullopt);
    });
}

void MenuBarView::setViewModel(DashboardState* viewModel)
{
    if (m_viewModel == viewModel)
        return;
    disconnect(m_limitConnection);
    m_viewModel = viewModel;
    // setSelectedDetail passes the figures on only when the selection changes, so a model set
    // later must be given the current selection here.
    if (viewModel)
        viewModel->setSampledFigures(MenuBarLayout::sampledFigures(m_selectedDetail));
    // A new limit is forwarded as viewModelChanged, which the constructor ties to the height. That
    // signal can therefore arrive with the same model pointer.
    if (viewModel)
        m_limitConnection = connect(viewModel, &DashboardState::topProcessesLimitChanged, this,
                                    &MenuBarView::viewModelChanged);
    emit viewModelChanged();
}

void MenuBarView::setPermissions(PermissionsManager* permissions)
{
    if (m_permissions == permissions)
        return;
    disconnect(m_permissionsConnection);
    m_permissions = permissions;
    if (permissions)
        m_permissionsConnection = connect(permissions, &PermissionsManager::hasFullDiskAccessChanged, this,
                                          &MenuBarView::fullDiskAccessBannerChanged);
    emit permissionsChanged();
    // The banner depends on the permissions object as well as on its flag, so replacing the object
    // must refresh it too.
    emit fullDiskAccessBannerChanged();
}

PermissionsManager* MenuBarView::permissions() const
{
    return m_permissions;
}

bool MenuBarView::showsFullDiskAccessBanner() const
{
    const bool hasAccess = !m_permissions || m_permissions->hasFullDiskAccess();
    return MenuBarLayout::showsFullDiskAccessBanner(hasAccess, m_settings.dismissedFDABanner());
}

void MenuBarView::openFullDiskAccessSettings()
{
    TCCPermissionsDetector::openFullDiskAccessSettings();
}

void MenuBarView::dismissFullDiskAccessBanner()
{
    m_settings.setDismissedFDABanner(true);
}

void MenuBarView::setShowWelcome(bool value)
{
    if (m_showWelcome == value)
        return;
    m_showWelcome = value;
    emit showWelcomeChanged();
}

void MenuBarView::setWelcomeMode(const QString& value)
{
    if (m_welcomeMode == value)
        return;
    m_welcomeMode = value;
    emit welcomeModeChanged();
}

void MenuBarView::setWelcomeChoosingHeight(int value)
{
    if (m_welcomeChoosingHeight == value)
        return;
    m_welcomeChoosingHeight = value;
    emit welcomeChoosingHeightChanged();
}

void MenuBarView::setShowOnboarding(bool value)
{
    if (m_showOnboarding == value)
        return;
    m_showOnboarding = value;
    // Stored before the signal, so that listeners already read onboarding as completed. A call
    // with false while the step is not showing returns above and stores nothing.
    if (!value)
        m_settings.setHasCompletedOnboarding(true);
    emit showOnboardingChanged();
}

void MenuBarView::setShowSettings(bool value)
{
    if (m_showSettings == value)
        return;
    m_showSettings = value;
    emit showSettingsChanged();
}

void MenuBarView::setSelectedTab(Tab tab)
{
    if (m_selectedTab == tab || !isCase(allTabs, tab))
        return;
    m_selectedTab = tab;
    emit selectedTabChanged();
    // The detail flyout belongs to the dashboard: leaving the tab lets go of it.
    if (m_flyout)
        m_flyout->hide(false);
    // Clears the outline even when there is no flyout to report its closing; if the flyout's
    // signal already cleared it, this call returns without a second signal.
    setSelectedDetail(std::nullopt);
}

void MenuBarView::setShowCommandPalette(bool value)
{
    if (m_showCommandPalette == value)
        return;
    m_showCommandPalette = value;
    emit showCommandPaletteChanged();
}

void MenuBarView::setShowsDetails(bool value)
{
    if (m_showsDetails == value)
        return;
    m_showsDetails = value;
    emit showsDetailsChanged();
}

void MenuBarView::setSelectedDetail(std::optional<DetailPanelKind> kind)
{
    if (m_selectedDetail == kind)
        return;
    m_selectedDetail = kind;
    // The fast tick samples only the open page's figures; the slow one the whole dashboard.
    if (m_viewModel)
        m_viewModel->setSampledFigures(MenuBarLayout::sampledFigures(kind));
    emit selectedDetailChanged();
}

void MenuBarView::setAppeared(bool value)
{
    if (m_appeared == value)
        return;
    m_appeared = value;
    emit appearedChanged();
}

MenuBarView::WindowScreen MenuBarView::screen() const
{
    return MenuBarLayout::screen(m_showWelcome, m_showOnboarding, m_showSettings);
}

QUrl MenuBarView::screenSource() const
{
    return MenuBarLayout::screenSource(screen());
}

int MenuBarView::topProcessesLimit() const
{
    return m_viewModel ? m_viewModel->topProcessesLimit() : 12;
}

// Gathers the state the height depends on. An input added here also needs its change signal in the
// constructor's list, or QML would keep the old height.
int MenuBarView::dashboardHeight() const
{
    MenuBarViewFlags flags;
    flags.showWelcome = m_showWelcome;
    // Only this exact string selects the customizing height; any other mode counts as choosing.
    flags.welcomeCustomizing = m_welcomeMode == QLatin1String("customizing");
    flags.welcomeChoosingHeight = m_welcomeChoosingHeight;
    flags.showOnboarding = m_showOnboarding;
    flags.showSettings = m_showSettings;
    flags.selectedTab = m_selectedTab;
    flags.showsDetails = m_showsDetails;
    return MenuBarLayout::dashboardHeight(flags, topProcessesLimit());
}

QList<TabStripItem> MenuBarView::tabItems() const
{
    QList<TabStripItem> items;
    for (Tab tab : allTabs)
        items.append({int(tab), MenuBarLayout::tabSymbol(tab), MenuBarLayout::tabTitle(tab)});
    return items;
}

bool MenuBarView::isHelperInstalled() const
{
    return HelperSystemLocations::isHelperInstalled([this](const QString& path) { return m_paths.map(path); });
}

bool MenuBarView::onboardingDue() const
{
    // Completed onboarding settles the answer without a file test. With it not completed, an
    // existing helper file still means the step is not due.
    return !m_settings.hasCompletedOnboarding() && !isHelperInstalled();
}

void MenuBarView::setDiskScanModel(DiskScanModel* model)
{
    if (m_diskScanModel == model)
        return;
    m_diskScanModel = model;
    emit diskScanModelChanged();
}

void MenuBarView::windowShown()
{
    // The permissions manager probes again and publishes only a changed answer.
    if (m_permissions)
        m_permissions->applicationDidBecomeActive();
    if (m_viewModel)
        m_viewModel->startRefreshing();
    // Only the first showing starts the junk scan.
    if (m_diskScanModel)
        m_diskScanModel->startScanIfNeeded(false);
    // The helper file and both settings are read at each showing, so the route follows what has
    // changed since the last one.
    const MenuBarRoute route =
        MenuBarLayout::routeOnShow(m_settings.hasSeenWelcomeScreen(), m_settings.hasCompletedOnboarding(),
                                   isHelperInstalled());
    // Routing only raises a flag and never lowers one, so a screen left open when the window was
    // hidden is still there on the next showing.
    if (route.showWelcome)
        setShowWelcome(true);
    else if (route.showOnboarding)
        setShowOnboarding(true);
    // windowHidden does not reset this, so appearedChanged is emitted on the first showing only.
    setAppeared(true);
}

void MenuBarView::windowHidden()
{
    if (m_viewModel)
        m_viewModel->stopRefreshing();
    if (m_flyout)
        m_flyout->hide(true);
    // Also returns the view model to the figures sampled without an open detail. The tab and the
    // screen flags stay as they are.
    setSelectedDetail(std::nullopt);
}

void MenuBarView::finishWelcome()
{
    // Stored first, so that the next windowShown reads the welcome screen as seen.
    m_settings.setHasSeenWelcomeScreen(true);
    // The next screen is chosen before the welcome screen goes, so the window moves
    // straight to it.
    if (onboardingDue())
        setShowOnboarding(true);
    setShowWelcome(false);
    // Resets the page only after the welcome screen has gone, so it does not flip back to choosing
    // while still visible.
    setWelcomeMode(QStringLiteral("choosing"));
}

void MenuBarView::grantOnboarding()
{
    // The setter itself records onboarding as completed, so nothing more is stored here.
    setShowOnboarding(false);
}

void MenuBarView::skipOnboarding()
{
    // Written explicitly because the setter below returns early, without storing, when the step is
    // not showing.
    m_settings.setHasCompletedOnboarding(true);
    setShowOnboarding(false);
}

void MenuBarView::closeSettings()
{
    setShowSettings(false);
}

void MenuBarView::requestOnboardingFromSettings()
{
    // Raised before settings is lowered; the reverse order would emit screenChanged once with both
    // flags false, between the two screens.
    setShowOnboarding(true);
    setShowSettings(false);
}

void MenuBarView::tapDetailTile(DetailPanelKind kind)
{
    if (!isCase(DetailPanelKinds::allCases, kind) || !m_flyout)
        return;
    m_flyout->toggle(kind, m_viewModel);
    // The outline follows the flyout's kind: without a host window nothing opened, and it
    // keeps what the flyout had.
    setSelectedDetail(m_flyout->kind());
}

void MenuBarView::openCleanup()
{
    setSelectedTab(Tab::cleanup);
}

void MenuBarView::refreshNow()
{
    if (m_viewModel)
        m_viewModel->refreshNow();
}

void MenuBarView::quitApplication()
{
    QCoreApplication::quit();
}

} // namespace zelvix
