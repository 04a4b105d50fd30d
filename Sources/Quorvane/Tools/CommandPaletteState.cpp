/*
 * Feeds one showing of the palette: the services and callbacks give a catalogue, the search text
 * narrows it, and the result is shown as rows with one highlighted index. A language change and a
 * new search text both refilter first, signal afterwards, and then bring the index back into the
 * new list. A chosen action either finishes within `run` or is followed through its future, and
 * the request to close comes once it is done.
 */
#include "CommandPaletteState.h"

#include "shared/BackgroundWork.h"
#include "tools/SearchQuery.h"
#include "preferences/Settings.h"
#include "SpacesAndTabs.h"

#include <algorithm>

namespace zelvix {

CommandPaletteState::CommandPaletteState(QObject* parent)
    : CommandPaletteState(CommandPaletteManager::Services::host(), parent)
{
}

CommandPaletteState::CommandPaletteState(CommandPaletteManager::Services services, QObject* parent)
    : QObject(parent), m_services(std::move(services))
{
    rebuildActions();
    connect(&Settings::shared(), &Settings::languageChanged, this, [this] {
        rebuildActions();
        emit rowsChanged();
        emit keyHintsChanged();
        // Texts in another language can match the same search differently, so the list may have
        // shrunk: index 5 with 3 rows left becomes 2. An empty list would give an upper bound of
        // -1, which is raised to 0 because `std::clamp` needs its bounds in order.
        setSelectedIndex(std::clamp(m_selectedIndex, 0, std::max(int(m_filtered.size()) - 1, 0)));
    });
}

void CommandPaletteState::rebuildActions()
{
    // The callbacks emit signals of this object, which lives as long as the palette shows.
    m_actions = CommandPaletteManager::buildActions(
        [this](MenuBarView::Tab tab) { emit selectTabRequested(tab); },
        [this] { emit runSmartCareRequested(); }, [this] { emit purgeRAMRequested(); },
        [this] { emit openSystemReportRequested(); }, m_services);
    m_filtered = filteredActions(m_actions, m_searchText);
}

std::vector<CommandPaletteAction>
CommandPaletteState::filteredActions(const std::vector<CommandPaletteAction>& actions,
                                     const QString& searchText)
{
    if (platform::SpacesAndTabs::isBlank(searchText))
        return actions;
    const QString q = SearchQuery::lowered(searchText);
    std::vector<CommandPaletteAction> kept;
    for (const CommandPaletteAction& action : actions) {
        if (action.title.toLower().contains(q) || action.subtitle.toLower().contains(q) ||
            CommandPaletteCategories::rawValue(action.category).toLower().contains(q) ||
            CommandPaletteCategories::title(action.category).toLower().contains(q))
            kept.push_back(action);
    }
    return kept;
}

void CommandPaletteState::setSearchText(const QString& text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    m_filtered = filteredActions(m_actions, m_searchText);
    emit searchTextChanged();
    emit rowsChanged();
    setSelectedIndex(0);
}

QList<CommandPaletteRowItem> CommandPaletteState::rows() const
{
    QList<CommandPaletteRowItem> rows;
    rows.reserve(qsizetype(m_filtered.size()));
    for (const CommandPaletteAction& action : m_filtered)
        rows.append({action.id, action.title, action.subtitle, action.icon, action.badgeText.value_or(QString())});
    return rows;
}

void CommandPaletteState::moveSelection(int delta)
{
    if (m_filtered.empty())
        return;
    // The highlight stops at either end and does not wrap: with 12 rows, index 11 and a delta of 1
    // give 11 again.
    setSelectedIndex(std::clamp(m_selectedIndex + delta, 0, int(m_filtered.size()) - 1));
}

void CommandPaletteState::run(int index)
{
    if (m_isRunning || index < 0 || index >= int(m_filtered.size()))
        return;
    // A copy, so the action outlives a rebuild of `m_filtered` while it executes.
    const CommandPaletteAction action = m_filtered[std::size_t(index)];
    // Set before `execute`, so that a second `run` made from inside it is turned away.
    setRunning(true);
    QFuture<void> finished = action.execute ? action.execute() : QtFuture::makeReadyFuture();
    // An action without a function, or one already finished on return, closes the palette within
    // this call.
    if (finished.isFinished()) {
        setRunning(false);
        emit closeRequested();
        return;
    }
    BackgroundWork::whenDone(finished, this, [this](QFuture<void>) {
        setRunning(false);
        emit closeRequested();
    });
}

void CommandPaletteState::runSelected()
{
    run(m_selectedIndex);
}

void CommandPaletteState::setSelectedIndex(int index)
{
    if (index == m_selectedIndex)
        return;
    m_selectedIndex = index;
    emit selectedIndexChanged();
}

void CommandPaletteState::setRunning(bool running)
{
    if (running == m_isRunning)
        return;
    m_isRunning = running;
    emit isRunningChanged();
}

} // namespace zelvix
