/*
 * Keeps the startup screen's login items and launch agents and turns them into the filtered rows
 * QML shows. Loading, adding, stopping and removing start a job from m_services, and the
 * completion handler runs the future through failureOf before it uses any result. Handlers set the
 * plain members first, then call refreshLoginRows or refreshAgentRows, which rebuild the rows and
 * emit the signal that covers the loading state too. Removals take the entry out of the list
 * before their job has finished. Starting a read clears the message of its tab, so a message meant
 * to outlast that is set afterwards.
 */
#include "StartupItemsScreenModel.h"

#include "AppUninstallerPresenter.h"
#include "shared/BackgroundWork.h"
#include "FileRevealer.h"
#include "shared/LanguageFollow.h"
#include "NativePath.h"
#include "helperlink/PrivilegedActionError.h"
#include "texts/Text.h"

#include <QDir>
#include <QFileInfo>

namespace zelvix {

namespace {


/// The error a finished future carries, as the user reads it; absent when it succeeded.
/// Sets `needsGrant` for a missing Automation permission when asked to tell it apart.
template <typename T> std::optional<QString> failureOf(QFuture<T>& future, bool* needsGrant = nullptr)
{
    // waitForFinished() rethrows the exception the job ended with, so this one chain of handlers
    // turns every kind of failure into text. It must run before result(), which would throw the
    // same exception in the caller.
    try {
        future.waitForFinished();
        return std::nullopt;
    } catch (const PrivilegedActionError& error) {
        // A refused Automation permission can arrive in two forms: as its own error kind, or as a
        // failed script whose text holds this number. Both count as the same case.
        const bool automation =
            error.kind() == PrivilegedActionError::Kind::notAuthorized ||
            (error.kind() == PrivilegedActionError::Kind::scriptFailed && error.text().contains(QStringLiteral("-1743")));
        if (needsGrant && automation) {
            *needsGrant = true;
            // The empty string still counts as a failure, since only nullopt means success. The
            // caller has to look at needsGrant before it shows the text. Without that pointer, the
            // same error falls through to its ordinary description.
            return QString();
        }
        return error.description();
    } catch (const UserFacingError& error) {
        return error.description();
    } catch (const std::exception& error) {
        return QString::fromLocal8Bit(error.what());
    } catch (...) {
        return t("errorAuthUnknown"_key);
    }
}

bool contains(const QString& text, const QString& lowerQuery)
{
    // Only the text is lower-cased here, so a query passed with capitals in it would never match.
    // Callers lower-case it once before their loop.
    return text.toLower().contains(lowerQuery);
}

/// The search keeps an entry whose name or path holds the query (lower-cased, not trimmed).
bool searchKeeps(const LoginItemEntry& entry, const QString& lowerQuery)
{
    return lowerQuery.isEmpty() || contains(entry.name, lowerQuery) || contains(entry.path, lowerQuery);
}

} // namespace

StartupItemsScreenModel::StartupItemsScreenModel(QObject* parent)
    : StartupItemsScreenModel(Services::host(), parent)
{
}

// m_agentsTab is the last member declared, so the lists, filters and row models are already built
// when the tab receives the reference to this object. The jobs in services are called without a
// check and must all be set; scopeFolder, iconFor, programFor, showFolder and revealer may be left
// empty.
StartupItemsScreenModel::StartupItemsScreenModel(Services services, QObject* parent)
    : QObject(parent), m_services(std::move(services)), m_agentsTab(new StartupAgentsTab(*this))
{
    // Agent rows store their status text already translated, so a language change has to rebuild
    // them.
    followLanguage(this, [this] { refreshLoginRows(); refreshAgentRows(); });
}

void StartupItemsScreenModel::setCurrentTab(Tab tab)
{
    if (tab == m_currentTab)
        return;
    m_currentTab = tab;
    emit currentTabChanged();
}

void StartupItemsScreenModel::setFilterQuery(const QString& query)
{
    if (query == m_filterQuery)
        return;
    m_filterQuery = query;
    // The one query narrows both tabs. The rows are rebuilt before filterQueryChanged goes out, so
    // whoever handles that signal already finds the matching rows.
    refreshLoginRows();
    refreshAgentRows();
    emit filterQueryChanged();
}

void StartupItemsScreenModel::setAgentFilter(AgentFilter filter)
{
    if (filter == m_agentFilter)
        return;
    m_agentFilter = filter;
    refreshAgentRows();
    emit agentFilterChanged();
}

std::vector<LoginItemEntry> StartupItemsScreenModel::filteredItems() const
{
    const QString query = m_filterQuery.toLower();
    std::vector<LoginItemEntry> kept;
    std::copy_if(m_items.begin(), m_items.end(), std::back_inserter(kept),
                 [&query](const LoginItemEntry& entry) { return searchKeeps(entry, query); });
    return kept;
}

std::vector<LaunchAgentItem> StartupItemsScreenModel::filteredLaunchAgents() const
{
    const QString query = m_filterQuery.toLower();
    std::vector<LaunchAgentItem> kept;
    for (const LaunchAgentItem& agent : m_agents) {
        // The active filter looks at isRunning alone, so an agent that is both running and
        // orphaned passes either filter, although its row is labelled orphaned.
        if ((m_agentFilter == AgentFilter::ActiveAgents && !agent.isRunning) ||
            (m_agentFilter == AgentFilter::OrphanedAgents && !agent.isOrphaned))
            continue;
        // An agent without a program path can match by its title only.
        if (!query.isEmpty() && !contains(agent.title(), query) &&
            !(agent.programPath && contains(*agent.programPath, query)))
            continue;
        kept.push_back(agent);
    }
    return kept;
}

StartupItemsScreenModel::ListState StartupItemsScreenModel::loginState() const
{
    // The order of these checks decides what hides what. The prompt and the error come before
    // loading, so a message set while a read is under way shows at once, and both hide a list that
    // still has items. EmptySearch means there are items but the query keeps none of them; Empty
    // means there are none at all.
    if (m_needsAutomationGrant)
        return ListState::Prompt;
    if (m_errorMessage)
        return ListState::Error;
    if (m_isLoading)
        return ListState::Loading;
    if (!m_items.empty())
        return filteredItems().empty() ? ListState::EmptySearch : ListState::List;
    return ListState::Empty;
}

QString StartupItemsScreenModel::pathHint(const QString& path)
{
    if (path.isEmpty())
        return {};
    // The second section from the end is the parent folder: "/opt/tools/run.sh" gives "tools".
    // "/run.sh" and a bare "run.sh" give an empty section, so the whole path is shown instead.
    const QString folder = path.section(QLatin1Char('/'), -2, -2);
    return folder.isEmpty() ? path : folder;
}

QString StartupItemsScreenModel::runHint(const QString& path, const QString& program, const QString& homeDirectory)
{
    return program.isEmpty() ? pathHint(path) : AppUninstallerPresenter::shownPath(program, homeDirectory);
}

// Callers change m_items, m_isLoading, m_errorMessage or m_needsAutomationGrant first and call
// this afterwards, because loginItemsChanged announces all of them. Without the call, QML would
// keep showing the old state.
void StartupItemsScreenModel::refreshLoginRows()
{
    const QString query = m_filterQuery.toLower();
    std::vector<StartupLoginItem> rows;
    QHash<QString, int> seen;
    for (size_t i = 0; i < m_items.size(); ++i) {
        const LoginItemEntry& entry = m_items[i];
        // Rows may share an entry's id; the row id tells them apart.
        const int occurrence = seen[entry.id]++;
        // The occurrence is counted before the search skips an entry, so row ids do not depend on
        // the query. Of two entries with id "a", the second is "a#1" even while the first is
        // hidden.
        if (!searchKeeps(entry, query))
            continue;
        // The index is the place in m_items, not among the shown rows, because removeItem looks it
        // up there. If the search keeps only the third item, its row carries 2. The last field
        // falls back to the entry's own path when no program is known.
        rows.push_back({entry.id + QLatin1Char('#') + QString::number(occurrence), int(i), entry.name, entry.path,
                        runHint(entry.path, m_programs.value(entry.path), QDir::homePath()),
                        m_icons.value(entry.path), m_programs.value(entry.path, entry.path)});
    }
    m_loginRows.setRows(rows);
    emit loginItemsChanged();
}

StartupItemsScreenModel::ListState StartupItemsScreenModel::agentState() const
{
    // Agents have no error state: a failed action is reported through the agent message, beside
    // the list. While a read runs, Loading is given even if agents from the last read are still
    // held.
    if (m_isLoadingAgents)
        return ListState::Loading;
    if (m_agents.empty())
        return ListState::Empty;
    return filteredLaunchAgents().empty() ? ListState::EmptySearch : ListState::List;
}

void StartupItemsScreenModel::refreshAgentRows()
{
    std::vector<StartupAgentItem> rows;
    for (const LaunchAgentItem& agent : filteredLaunchAgents()) {
        // Orphaned wins over running for both the state and the text. canStop below follows
        // isRunning alone, so a running orphan can still be stopped.
        const StartupItems::AgentRun state = agent.isOrphaned  ? StartupItems::AgentRun::Orphaned
                                             : agent.isRunning ? StartupItems::AgentRun::Running
                                                               : StartupItems::AgentRun::Idle;
        QString status;
        if (agent.isOrphaned)
            status = t("launchAgentOrphaned"_key);
        else if (agent.isRunning)
            status = t("launchAgentActiveStatus"_key)
                         .replace(QStringLiteral("%d"), QString::number(agent.activePid.value_or(0)));
        else
            status = t("launchAgentIdleStatus"_key);
        rows.push_back({agent.id, agent.title(), state, status,
                        m_services.scopeFolder ? m_services.scopeFolder(agent.scope) : QString(), agent.isRunning});
    }
    m_agentRows.setRows(rows);
    emit agentsChanged();
}

QString StartupItemsScreenModel::deleteQuestion() const
{
    // The empty text stands for no open question; removeLaunchAgent sets the refused agent and
    // answerDeleteQuestion clears it.
    if (!m_refusedByTrash)
        return {};
    return t("launchAgentDeletePermanentlyMessage"_key, m_refusedByTrash->plistPath);
}

QUrl StartupItemsScreenModel::chooserFolder() const
{
    return QUrl::fromLocalFile(m_services.chooserFolder);
}

void StartupItemsScreenModel::appear()
{
    // A list that was read but turned out empty is read again on each appearance; a filled one is
    // kept until something asks for a new read.
    if (m_items.empty())
        loadLoginItems();
    if (m_agents.empty())
        loadLaunchAgents();
}

void StartupItemsScreenModel::loadLoginItems()
{
    // m_items is left alone here, so a failed read keeps the former entries. The refresh below is
    // what makes the loading state visible before the job ends.
    m_isLoading = true;
    m_errorMessage.reset();
    m_needsAutomationGrant = false;
    refreshLoginRows();
    BackgroundWork::whenDone(m_services.listLoginItems(), this,
                             [this](QFuture<std::vector<LoginItemEntry>> future) {
                                 m_isLoading = false;
                                 bool needsGrant = false;
                                 if (auto failure = failureOf(future, &needsGrant)) {
                                     m_needsAutomationGrant = needsGrant;
                                     if (!needsGrant)
                                         m_errorMessage = *failure;
                                 } else {
                                     m_items = future.result();
                                     for (const LoginItemEntry& entry : m_items) {
                                         // The icon is looked up once per path and kept, even when
                                         // it is empty, so later reads do not draw it again.
                                         if (!entry.path.isEmpty() && !m_icons.contains(entry.path) &&
                                             m_services.iconFor)
                                             m_icons.insert(entry.path, m_services.iconFor(entry.path));
                                         if (!entry.path.isEmpty() && !m_programs.contains(entry.path) &&
                                             m_services.programFor) {
                                             const QString program = m_services.programFor(entry.path);
                                             // An empty program is not stored: refreshLoginRows
                                             // relies on the key being absent to fall back to the
                                             // entry's path, and the next read asks again.
                                             if (!program.isEmpty())
                                                 m_programs.insert(entry.path, program);
                                         }
                                     }
                                 }
                                 refreshLoginRows();
                             });
}

void StartupItemsScreenModel::addChosenFile(const QUrl& file)
{
    // A desktop entry names its program in UTF-8 text: a file whose name is not UTF-8 cannot
    // be started from one, and its U+FFFD spelling (what toLocalFile() gives) is another file.
    const std::optional<platform::NativePath> chosen = platform::NativePath::fromLocalFileUrl(file);
    const std::optional<QString> exact = chosen ? chosen->exactText() : std::nullopt;
    if (!exact)
        return;
    const QString path = *exact;
    const QFileInfo info(path);
    // isFile() is needed beside isExecutable(), since a folder can carry the executable permission
    // too.
    if (!info.isFile() || !(path.endsWith(QStringLiteral(".desktop")) || info.isExecutable()))
        return;
    BackgroundWork::whenDone(m_services.addLoginItem(path), this, [this](QFuture<void> future) {
        if (auto failure = failureOf(future)) {
            m_errorMessage = *failure;
            refreshLoginRows();
            return;
        }
        // The new entry is not put into m_items by hand; reading again brings it in.
        loadLoginItems();
    });
}

void StartupItemsScreenModel::removeItem(int index)
{
    // The index comes from a QML row and may be out of date by the time it arrives.
    if (index < 0 || size_t(index) >= m_items.size())
        return;
    // This has to be a copy: erase_if moves and destroys elements, and both its condition and the
    // deletion below still need the entry.
    const LoginItemEntry entry = m_items[size_t(index)];
    std::erase_if(m_items, [&entry](const LoginItemEntry& item) { return item.id == entry.id; });
    refreshLoginRows();
    BackgroundWork::whenDone(m_services.deleteLoginItem(entry.name), this, [this](QFuture<void> future) {
        const auto failure = failureOf(future);
        if (!failure)
            return;
        // The read clears the message, so it is set once the read has started.
        loadLoginItems();
        m_errorMessage = *failure;
        // loadLoginItems already emitted its signal with the message cleared, so the error needs a
        // refresh of its own. It also stays after that read succeeds, because only the start of a
        // read resets it.
        refreshLoginRows();
    });
}

void StartupItemsScreenModel::openAutomationSettings()
{
    // The Automation pane has no counterpart here: the address is built, nothing opens.
    const QUrl address(QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_Automation"));
    if (address.isValid())
        m_lastAutomationAddress = address;
}

void StartupItemsScreenModel::openAutostartFolder()
{
    if (m_services.showFolder)
        m_services.showFolder(m_services.autostartFolder);
}

void StartupItemsScreenModel::previewFile(const QString& path)
{
    if (m_services.revealer && !path.isEmpty())
        m_services.revealer->preview(path);
}

void StartupItemsScreenModel::revealFile(const QString& path)
{
    if (m_services.revealer && !path.isEmpty())
        m_services.revealer->reveal(path);
}

void StartupItemsScreenModel::loadLaunchAgents()
{
    m_isLoadingAgents = true;
    m_agentActionMessage.reset();
    emit agentMessageChanged();
    refreshAgentRows();
    BackgroundWork::whenDone(m_services.listAgents(), this, [this](QFuture<std::vector<LaunchAgentItem>> future) {
        // Reading does not fail; a broken future leaves the list as it was.
        if (!failureOf(future))
            m_agents = future.result();
        // Reset after failure as well, otherwise agentState would stay at Loading.
        m_isLoadingAgents = false;
        refreshAgentRows();
    });
}

std::optional<LaunchAgentItem> StartupItemsScreenModel::agentWithId(const QString& id) const
{
    for (const LaunchAgentItem& agent : m_agents) {
        // The agent is returned by value, so callers can keep it after m_agents is changed or read
        // anew.
        if (agent.id == id)
            return agent;
    }
    return std::nullopt;
}

void StartupItemsScreenModel::setAgentMessage(const QString& text, bool isError)
{
    // Flag and text are both set before the one signal that announces them.
    m_agentActionIsError = isError;
    m_agentActionMessage = text;
    emit agentMessageChanged();
}

void StartupItemsScreenModel::stopLaunchAgent(const QString& id)
{
    const auto agent = agentWithId(id);
    if (!agent)
        return;
    BackgroundWork::whenDone(m_services.stopAgent(*agent), this, [this](QFuture<void> future) {
        if (auto failure = failureOf(future)) {
            setAgentMessage(*failure, true);
            return;
        }
        m_agentActionIsError = false;
        loadLaunchAgents();
        // Set after loadLaunchAgents, which clears the message as it starts. The end of the read
        // does not touch it, so the text stays.
        setAgentMessage(t("launchAgentStoppedSuccess"_key), false);
    });
}

void StartupItemsScreenModel::removeLaunchAgent(const QString& id)
{
    const auto agent = agentWithId(id);
    if (!agent)
        return;
    std::erase_if(m_agents, [&id](const LaunchAgentItem& item) { return item.id == id; });
    refreshAgentRows();
    BackgroundWork::whenDone(m_services.removeAgent(*agent), this,
                             [this, agent](QFuture<LaunchAgentManager::Removal> future) {
                                 if (auto failure = failureOf(future)) {
                                     setAgentMessage(*failure, true);
                                     return;
                                 }
                                 if (future.result() == LaunchAgentManager::Removal::trashRefused) {
                                     // Nothing is deleted yet. The agent is kept whole because the
                                     // question needs its plistPath and a yes hands it to
                                     // deleteAgentPermanently.
                                     m_refusedByTrash = agent;
                                     emit deleteQuestionChanged();
                                     return;
                                 }
                                 setAgentMessage(t("launchAgentRemovedSuccess"_key), false);
                             });
}

void StartupItemsScreenModel::answerDeleteQuestion(bool deletePermanently)
{
    if (!m_refusedByTrash)
        return;
    // Copied before the reset destroys it. Clearing the question before acting makes a second
    // answer return at the check above, so the deletion starts at most once per question.
    const LaunchAgentItem agent = *m_refusedByTrash;
    m_refusedByTrash.reset();
    emit deleteQuestionChanged();
    if (!deletePermanently) {
        // The file stayed where it was: show it again.
        loadLaunchAgents();
        return;
    }
    BackgroundWork::whenDone(m_services.deleteAgentPermanently(agent), this, [this](QFuture<void> future) {
        if (auto failure = failureOf(future))
            setAgentMessage(*failure, true);
        else
            setAgentMessage(t("launchAgentRemovedSuccess"_key), false);
    });
}

} // namespace zelvix
