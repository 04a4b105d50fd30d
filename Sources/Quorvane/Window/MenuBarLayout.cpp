#include "MenuBarLayout.h"

#include "texts/Text.h"

#include <algorithm>

namespace zelvix::MenuBarLayout {

MenuBarView::WindowScreen screen(bool showWelcome, bool showOnboarding, bool showSettings)
{
    if (showWelcome)
        return MenuBarView::WindowScreen::welcome;
    if (showOnboarding)
        return MenuBarView::WindowScreen::onboarding;
    if (showSettings)
        return MenuBarView::WindowScreen::settings;
    return MenuBarView::WindowScreen::main;
}

int dashboardHeight(const MenuBarViewFlags& flags, int topProcessesLimit)
{
    if (flags.showWelcome) {
        // The choosing page grows for a language whose card runs longer, up to the
        // customizing page's height; beyond that it scrolls.
        if (flags.welcomeCustomizing)
            return 560 + 160;
        return std::clamp(flags.welcomeChoosingHeight, 560, 560 + 160);
    }
    if (flags.showOnboarding)
        return 470;
    if (flags.showSettings)
        return 600;
    switch (flags.selectedTab) {
    case MenuBarView::Tab::guardTab: return 620;
    case MenuBarView::Tab::cleanup:
    case MenuBarView::Tab::apps:
    case MenuBarView::Tab::tools: return 600;
    case MenuBarView::Tab::dashboard: break;
    }
    if (topProcessesLimit <= 5)
        return flags.showsDetails ? 900 : 740;
    return flags.showsDetails ? 1000 : 840;
}

MenuBarRoute routeOnShow(bool hasSeenWelcomeScreen, bool hasCompletedOnboarding, bool helperInstalled)
{
    if (!hasSeenWelcomeScreen)
        return {true, false};
    if (!hasCompletedOnboarding && !helperInstalled)
        return {false, true};
    return {};
}

bool showsFullDiskAccessBanner(bool hasFullDiskAccess, bool dismissed)
{
    return !hasFullDiskAccess && !dismissed;
}

QUrl screenSource(MenuBarView::WindowScreen screen)
{
    QString name;
    switch (screen) {
    case MenuBarView::WindowScreen::main: return QUrl(QStringLiteral("qrc:/zelvix/qml/MainScreen.qml"));
    case MenuBarView::WindowScreen::welcome: name = QStringLiteral("WelcomeView"); break;
    case MenuBarView::WindowScreen::onboarding: name = QStringLiteral("OnboardingView"); break;
    case MenuBarView::WindowScreen::settings: name = QStringLiteral("SettingsView"); break;
    }
    return QUrl(QStringLiteral("qrc:/zelvix/qml/settings/") + name + QStringLiteral(".qml"));
}

QString tabSymbol(MenuBarView::Tab tab)
{
    switch (tab) {
    case MenuBarView::Tab::dashboard: return QStringLiteral("gauge.with.dots.needle.50percent");
    case MenuBarView::Tab::cleanup: return QStringLiteral("sparkles");
    case MenuBarView::Tab::guardTab: return QStringLiteral("shield.checkered");
    case MenuBarView::Tab::apps: return QStringLiteral("square.stack.3d.up");
    case MenuBarView::Tab::tools: return QStringLiteral("wrench.and.screwdriver");
    }
    return {};
}

DashboardState::SampledFigures sampledFigures(std::optional<DetailPanelKind> page)
{
    using Figures = DashboardState::SampledFigures;
    if (!page)
        return Figures::all;
    switch (*page) {
    case DetailPanelKind::cpu: return Figures::processor;
    case DetailPanelKind::memory: return Figures::memory;
    case DetailPanelKind::battery: return Figures::power;
    case DetailPanelKind::network: return Figures::network;
    case DetailPanelKind::disk: return Figures::none;
    }
    return Figures::all;
}

QString tabTitle(MenuBarView::Tab tab)
{
    switch (tab) {
    case MenuBarView::Tab::dashboard: return t("tabDashboard"_key);
    case MenuBarView::Tab::cleanup: return t("tabCleanup"_key);
    case MenuBarView::Tab::guardTab: return t("tabGuard"_key);
    case MenuBarView::Tab::apps: return t("tabApps"_key);
    case MenuBarView::Tab::tools: return t("tabTools"_key);
    }
    return {};
}

} // namespace zelvix::MenuBarLayout
