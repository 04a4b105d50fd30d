#include "MenuBarDashboardTab.h"

#include "MenuBarView.h"

namespace zelvix {

MenuBarDashboardTab::MenuBarDashboardTab(MenuBarView& owner) : QObject(&owner), m_owner(owner)
{
    connect(&owner, &MenuBarView::fullDiskAccessBannerChanged, this,
            &MenuBarDashboardTab::fullDiskAccessBannerChanged);
    connect(&owner, &MenuBarView::selectedDetailChanged, this, &MenuBarDashboardTab::selectedDetailChanged);
}

bool MenuBarDashboardTab::showsFullDiskAccessBanner() const
{
    return m_owner.showsFullDiskAccessBanner();
}

bool MenuBarDashboardTab::hasSelectedDetail() const
{
    return m_owner.hasSelectedDetail();
}

DetailPanelKinds::DetailPanelKind MenuBarDashboardTab::selectedDetail() const
{
    return m_owner.selectedDetailKind();
}

bool MenuBarDashboardTab::isHelperInstalled() const
{
    return m_owner.isHelperInstalled();
}

void MenuBarDashboardTab::tapDetailTile(DetailPanelKinds::DetailPanelKind kind)
{
    m_owner.tapDetailTile(kind);
}

void MenuBarDashboardTab::openFullDiskAccessSettings()
{
    m_owner.openFullDiskAccessSettings();
}

void MenuBarDashboardTab::dismissFullDiskAccessBanner()
{
    m_owner.dismissFullDiskAccessBanner();
}

void MenuBarDashboardTab::openCleanup()
{
    m_owner.openCleanup();
}

void MenuBarDashboardTab::refreshNow()
{
    m_owner.refreshNow();
}

void MenuBarDashboardTab::quitApplication()
{
    m_owner.quitApplication();
}

} // namespace zelvix
