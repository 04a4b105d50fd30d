/*
 * Keeps the state the Guard screens share and announces it by signal. The setters store first and
 * emit afterwards, so a slot that reads back gets the new value, and they emit even when the value
 * is the same.
 */
#include "GuardController.h"

#include "GuardDashboardScreen.h"
#include "GuardFindingsScreen.h"
#include "GuardNetworkScreen.h"
#include "GuardPrivacyScreen.h"
#include "GuardScannerScreen.h"
#include "GuardSettingsScreen.h"
#include "GuardSystemScreen.h"
#include "GuardVaultScreen.h"

namespace zelvix {

// The screens receive this controller while it is still being constructed, so their constructors
// must not call its pure virtual functions. The engine is declared ahead of the screens and is
// therefore already set.
GuardController::GuardController(std::shared_ptr<GuardEngineCalls> engine, bool canOpenSystemSettings,
                                 QObject* parent)
    : QObject(parent), m_canOpenSystemSettings(canOpenSystemSettings), m_engine(std::move(engine)), m_dashboard(new GuardDashboardScreen(*this)), m_scanner(new GuardScannerScreen(*this)),
      m_findings(new GuardFindingsScreen(*this)), m_privacy(new GuardPrivacyScreen(*this)),
      m_network(new GuardNetworkScreen(*this)), m_system(new GuardSystemScreen(*this)),
      m_vault(new GuardVaultScreen(*this)), m_settings(new GuardSettingsScreen(*this))
{
}

void GuardController::setLoadingGuardUltra(bool loading)
{
    m_isLoadingGuardUltra = loading;
    emit isLoadingGuardUltraChanged();
}

void GuardController::setSelectedSubTab(GuardSubTab tab)
{
    m_selectedSubTab = tab;
    emit selectedSubTabChanged();
}

void GuardController::setSelectedSubTabValue(GuardSubTab tab)
{
    // A number outside the known cases is dropped without a signal.
    if (GuardSubTabs::allCases().contains(tab))
        setSelectedSubTab(tab);
}

void GuardController::setShowAlert(bool show)
{
    m_showAlert = show;
    emit showAlertChanged();
}

void GuardController::showMessage(const QString& text)
{
    m_alertMessage = text;
    emit alertMessageChanged();
    m_showAlert = true;
    emit showAlertChanged();
}

} // namespace zelvix
