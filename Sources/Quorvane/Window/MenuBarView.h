#pragma once

#include "DashboardState.h"
#include "details/DetailPanelKind.h"
#include "DiskScanModel.h"
#include "MenuBarDashboardTab.h"
#include "MenuBarScreenFlow.h"
#include "PermissionsManager.h"
#include "HostPaths.h"
#include "TabStripItem.h"

#include <QMetaObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <optional>

namespace zelvix {

class DetailFlyoutPanel;
class Settings;

/// The menu-bar window's state and the work that belongs to its showing and hiding (QML
/// `MenuBarView`, created by MenuBarView.qml). It decides which screen fills the window
/// (welcome, helper installation, settings or the main screen with its tabs), how high the
/// window is, and starts the dashboard's sampling while the window is shown. The view state
/// lives as long as this object and is never stored. Main thread.
class MenuBarView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    /// The dashboard state (`DashboardViewModel`); may be null, then nothing is sampled.
    Q_PROPERTY(zelvix::DashboardState* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    /// The Full Disk Access flag's owner; may be null, then access counts as granted.
    Q_PROPERTY(zelvix::PermissionsManager* permissions READ permissions WRITE setPermissions NOTIFY permissionsChanged)
    /// The junk scan whose estimate the dashboard shows; may be null, then nothing is scanned.
    Q_PROPERTY(zelvix::DiskScanModel* diskScanModel READ diskScanModel WRITE setDiskScanModel NOTIFY diskScanModelChanged)
    Q_PROPERTY(bool showWelcome READ showWelcome WRITE setShowWelcome NOTIFY showWelcomeChanged)
    /// The welcome screen's page, "choosing" or "customizing"; bound two-way into it.
    Q_PROPERTY(QString welcomeMode READ welcomeMode WRITE setWelcomeMode NOTIFY welcomeModeChanged)
    /// What the welcome screen's choosing page needs to show its card whole; written by it.
    Q_PROPERTY(int welcomeChoosingHeight READ welcomeChoosingHeight WRITE setWelcomeChoosingHeight NOTIFY
                   welcomeChoosingHeightChanged)
    Q_PROPERTY(bool showOnboarding READ showOnboarding WRITE setShowOnboarding NOTIFY showOnboardingChanged)
    Q_PROPERTY(bool showSettings READ showSettings WRITE setShowSettings NOTIFY showSettingsChanged)
    Q_PROPERTY(Tab selectedTab READ selectedTab WRITE setSelectedTab NOTIFY selectedTabChanged)
    Q_PROPERTY(bool showCommandPalette READ showCommandPalette WRITE setShowCommandPalette
                   NOTIFY showCommandPaletteChanged)
    Q_PROPERTY(bool showsDetails READ showsDetails WRITE setShowsDetails NOTIFY showsDetailsChanged)
    /// Set once the window has appeared; the dashboard's entrance follows it.
    Q_PROPERTY(bool appeared READ appeared NOTIFY appearedChanged)
    Q_PROPERTY(WindowScreen screen READ screen NOTIFY screenChanged)
    /// The main screen (with its tabs) fills the window.
    Q_PROPERTY(bool showsMainScreen READ showsMainScreen NOTIFY screenChanged)
    /// The dashboard tab is selected.
    Q_PROPERTY(bool showsDashboard READ showsDashboard NOTIFY selectedTabChanged)
    /// The QML file that draws the current screen.
    Q_PROPERTY(QUrl screenSource READ screenSource NOTIFY screenChanged)
    /// Height of the window's content in points.
    Q_PROPERTY(int dashboardHeight READ dashboardHeight NOTIFY dashboardHeightChanged)
    /// Width of the window's content in points; it never changes.
    Q_PROPERTY(int windowWidth READ windowWidth CONSTANT)
    /// The tab strip's items (each tab a `Tab` case), titles in the interface language.
    Q_PROPERTY(QList<zelvix::TabStripItem> tabItems READ tabItems NOTIFY tabItemsChanged)
    /// The answers of the welcome, helper-installation and settings screens.
    Q_PROPERTY(zelvix::MenuBarScreenFlow* flow READ flow CONSTANT)
    /// The dashboard tab's banners, detail tiles and buttons.
    Q_PROPERTY(zelvix::MenuBarDashboardTab* dashboard READ dashboard CONSTANT)

public:
    /// The tabs of the main screen, in the tab strip's order.
    enum class Tab { dashboard, cleanup, guardTab, apps, tools };
    Q_ENUM(Tab)
    /// Every tab, in the tab strip's order.
    static constexpr std::array<Tab, 5> allTabs = {Tab::dashboard, Tab::cleanup, Tab::guardTab, Tab::apps,
                                                   Tab::tools};
    /// The four screens that can fill the window.
    enum class WindowScreen { welcome, onboarding, settings, main };
    Q_ENUM(WindowScreen)

    static constexpr int width = 510;

    /// Over the shared settings and the real host.
    explicit MenuBarView(QObject* parent = nullptr);
    /// `paths` locates the helper's property list (a fixture root in tests).
    MenuBarView(Settings& settings, platform::HostPaths paths, QObject* parent = nullptr);

    DashboardState* viewModel() const { return m_viewModel; }
    void setViewModel(DashboardState* viewModel);
    DiskScanModel* diskScanModel() const { return m_diskScanModel; }
    void setDiskScanModel(DiskScanModel* model);
    PermissionsManager* permissions() const;
    void setPermissions(PermissionsManager* permissions);
    bool showWelcome() const { return m_showWelcome; }
    void setShowWelcome(bool value);
    QString welcomeMode() const { return m_welcomeMode; }
    void setWelcomeMode(const QString& value);
    int welcomeChoosingHeight() const { return m_welcomeChoosingHeight; }
    void setWelcomeChoosingHeight(int value);
    bool showOnboarding() const { return m_showOnboarding; }
    /// Leaving the helper-installation step counts onboarding as completed.
    void setShowOnboarding(bool value);
    bool showSettings() const { return m_showSettings; }
    void setShowSettings(bool value);
    Tab selectedTab() const { return m_selectedTab; }
    /// A change of tab hides the detail flyout and clears the detail selection; a number that
    /// is no tab (QML hands any) changes nothing.
    void setSelectedTab(Tab tab);
    bool showCommandPalette() const { return m_showCommandPalette; }
    void setShowCommandPalette(bool value);
    bool showsDetails() const { return m_showsDetails; }
    void setShowsDetails(bool value);
    /// The kind whose tile is outlined, none while no tile is.
    std::optional<DetailPanelKind> selectedDetail() const { return m_selectedDetail; }
    bool hasSelectedDetail() const { return m_selectedDetail.has_value(); }
    DetailPanelKind selectedDetailKind() const { return m_selectedDetail.value_or(DetailPanelKind::cpu); }
    void setSelectedDetail(std::optional<DetailPanelKind> kind);
    bool appeared() const { return m_appeared; }

    WindowScreen screen() const;
    bool showsMainScreen() const { return screen() == WindowScreen::main; }
    bool showsDashboard() const { return m_selectedTab == Tab::dashboard; }
    int windowWidth() const { return width; }
    QUrl screenSource() const;
    int dashboardHeight() const;
    QList<TabStripItem> tabItems() const;
    bool showsFullDiskAccessBanner() const;
    /// The dashboard state's top-process limit; 12 (its initial value) without a view model.
    int topProcessesLimit() const;

    /// The window came on screen: probes Full Disk Access again, starts the dashboard's
    /// sampling and the first junk scan, then routes a first run to the welcome screen or to the helper-installation
    /// step, then marks it appeared.
    Q_INVOKABLE void windowShown();
    /// The window left the screen: stops the sampling, hides the detail flyout at once and
    /// clears the detail selection.
    Q_INVOKABLE void windowHidden();
    /// A file exists at the helper's property-list path; tested afresh on every call.
    bool isHelperInstalled() const;

    /// The welcome screen finished.
    void finishWelcome();
    /// The helper was installed from the helper-installation step.
    void grantOnboarding();
    /// The user skipped the helper-installation step.
    void skipOnboarding();
    /// The settings screen's close callback.
    void closeSettings();
    /// The settings screen asked for the helper-installation step.
    void requestOnboardingFromSettings();
    /// A tile was tapped: toggles the detail flyout on its kind, then outlines the tile of the
    /// kind the flyout shows (none once it closes). A number that is no kind changes nothing.
    void tapDetailTile(zelvix::DetailPanelKinds::DetailPanelKind kind);
    /// The detail flyout the tiles open; the application's shared one unless a test gives another.
    void setDetailFlyout(DetailFlyoutPanel& flyout);
    /// The Full Disk Access banner's action: the system's privacy pane, where one exists.
    void openFullDiskAccessSettings();
    /// The Full Disk Access banner's dismissal, kept in the settings for good.
    void dismissFullDiskAccessBanner();
    /// Switches to the cleanup tab (the disk card's "Clean" and the bottom bar's title).
    void openCleanup();
    /// Samples every figure again at once (the status card's "Check now").
    void refreshNow();
    /// Ends the application (the bottom bar's quit button).
    void quitApplication();

    MenuBarScreenFlow* flow() const { return m_flow; }

    MenuBarDashboardTab* dashboard() const { return m_dashboard; }

signals:
    void viewModelChanged();
    void diskScanModelChanged();
    void permissionsChanged();
    void fullDiskAccessBannerChanged();
    void showWelcomeChanged();
    void welcomeModeChanged();
    void welcomeChoosingHeightChanged();
    void showOnboardingChanged();
    void showSettingsChanged();
    void selectedTabChanged();
    void showCommandPaletteChanged();
    void showsDetailsChanged();
    void selectedDetailChanged();
    void appearedChanged();
    void screenChanged();
    void dashboardHeightChanged();
    void tabItemsChanged();

private:
    /// Whether the helper-installation step is due: onboarding not completed and the helper's
    /// property list absent.
    bool onboardingDue() const;
    void setAppeared(bool value);

    Settings& m_settings;
    platform::HostPaths m_paths;
    QPointer<DetailFlyoutPanel> m_flyout;
    QMetaObject::Connection m_flyoutConnection;
    QPointer<DashboardState> m_viewModel;
    QPointer<DiskScanModel> m_diskScanModel;
    QPointer<PermissionsManager> m_permissions;
    QMetaObject::Connection m_permissionsConnection;
    QMetaObject::Connection m_limitConnection;
    bool m_showWelcome = false;
    QString m_welcomeMode = QStringLiteral("choosing");
    int m_welcomeChoosingHeight = 0;
    bool m_showOnboarding = false;
    bool m_showSettings = false;
    Tab m_selectedTab = Tab::dashboard;
    bool m_showCommandPalette = false;
    bool m_showsDetails = false;
    std::optional<DetailPanelKind> m_selectedDetail;
    bool m_appeared = false;
    int m_lastHeight = 0;
    MenuBarScreenFlow* m_flow;
    MenuBarDashboardTab* m_dashboard;
};

} // namespace zelvix
