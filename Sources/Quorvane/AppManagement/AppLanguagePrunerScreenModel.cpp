#include "AppLanguagePrunerScreenModel.h"

#include "apps/AppLanguagePruner.h"
#include "apps/AppLanguagePrunerPresenter.h"
#include "texts/ByteSizes.h"
#include "shared/LanguageFollow.h"

namespace zelvix {

namespace P = AppLanguagePrunerPresenter;

AppLanguagePrunerScreenModel::AppLanguagePrunerScreenModel(QObject* parent)
    : AppLanguagePrunerScreenModel(AppLanguagePruner::shared(), parent)
{
}

AppLanguagePrunerScreenModel::AppLanguagePrunerScreenModel(AppLanguagePruner& pruner, QObject* parent)
    : QObject(parent), m_pruner(&pruner)
{
    connect(&pruner, &AppLanguagePruner::changed, this, &AppLanguagePrunerScreenModel::prunerChanged);
    refreshRows();
    followLanguage(this, [this] { refreshRows(); });
}

void AppLanguagePrunerScreenModel::prunerChanged()
{
    refreshRows();
    emit prunerStateChanged();
    emit shownAppsChanged();
    emit selectionChanged();
}

void AppLanguagePrunerScreenModel::setSearchQuery(const QString& query)
{
    if (query == m_searchQuery)
        return;
    m_searchQuery = query;
    refreshRows();
    emit searchQueryChanged();
    emit shownAppsChanged();
    emit selectionChanged();
}

AppLanguagePrunerScreenModel::State AppLanguagePrunerScreenModel::state() const
{
    switch (P::state(m_pruner->isScanning(), !m_pruner->apps().empty())) {
    case P::State::scanning:
        return State::Scanning;
    case P::State::results:
        return State::Results;
    case P::State::empty:
        break;
    }
    return State::Empty;
}

bool AppLanguagePrunerScreenModel::showsRefresh() const
{
    return !m_pruner->isScanning() && !m_pruner->isPruning();
}

QString AppLanguagePrunerScreenModel::foundText() const
{
    return P::foundText(int(P::filteredApps(m_pruner->apps(), m_searchQuery).size()));
}

QString AppLanguagePrunerScreenModel::selectVisibleTitle() const
{
    return P::selectVisibleTitle(
        P::allVisibleSelected(P::filteredApps(m_pruner->apps(), m_searchQuery), m_pruner->selectedAppIDs()));
}

QString AppLanguagePrunerScreenModel::selectVisibleSymbol() const
{
    return P::selectVisibleSymbol(
        P::allVisibleSelected(P::filteredApps(m_pruner->apps(), m_searchQuery), m_pruner->selectedAppIDs()));
}

void AppLanguagePrunerScreenModel::refreshRows()
{
    std::vector<PrunableAppItem> rows;
    for (const PrunableApp& app : P::filteredApps(m_pruner->apps(), m_searchQuery)) {
        rows.push_back({app.id, app.name, P::languageText(app), ByteSizes::text(app.totalBytes),
                        m_pruner->selectedAppIDs().contains(app.id)});
    }
    m_rows.setRows(rows);
}

QString AppLanguagePrunerScreenModel::selectedText() const
{
    return P::selectedText(P::selection(m_pruner->apps(), m_pruner->selectedAppIDs()).count);
}

QString AppLanguagePrunerScreenModel::recoverableText() const
{
    return P::recoverableText(P::selection(m_pruner->apps(), m_pruner->selectedAppIDs()).bytes);
}

QString AppLanguagePrunerScreenModel::actionMessage() const
{
    return m_pruner->actionMessage().value_or(QString());
}

bool AppLanguagePrunerScreenModel::isPruning() const
{
    return m_pruner->isPruning();
}

bool AppLanguagePrunerScreenModel::canPrune() const
{
    return P::canPrune(P::selection(m_pruner->apps(), m_pruner->selectedAppIDs()), m_pruner->isPruning());
}

QString AppLanguagePrunerScreenModel::confirmationMessage() const
{
    return P::confirmationMessage(P::selection(m_pruner->apps(), m_pruner->selectedAppIDs()));
}

void AppLanguagePrunerScreenModel::appear()
{
    if (m_pruner->apps().empty())
        m_pruner->scan();
}

void AppLanguagePrunerScreenModel::refresh()
{
    m_pruner->scan();
}

void AppLanguagePrunerScreenModel::setSelected(const QString& id, bool selected)
{
    m_pruner->setSelected(id, selected);
}

void AppLanguagePrunerScreenModel::toggleVisible()
{
    m_pruner->setSelectedAppIDs(
        P::toggledVisible(P::filteredApps(m_pruner->apps(), m_searchQuery), m_pruner->selectedAppIDs()));
}

void AppLanguagePrunerScreenModel::requestPrune()
{
    if (!canPrune() || m_isConfirmingPrune)
        return;
    m_isConfirmingPrune = true;
    emit confirmingChanged();
}

void AppLanguagePrunerScreenModel::confirmPrune()
{
    if (!m_isConfirmingPrune)
        return;
    m_isConfirmingPrune = false;
    emit confirmingChanged();
    m_pruner->pruneSelected();
}

void AppLanguagePrunerScreenModel::cancelPrune()
{
    if (!m_isConfirmingPrune)
        return;
    m_isConfirmingPrune = false;
    emit confirmingChanged();
}

} // namespace zelvix
