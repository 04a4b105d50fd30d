#pragma once

#include "apps/LaunchAgentItem.h"
#include "apps/LaunchAgentManager.h"
#include "apps/LoginItemEntry.h"
#include "RecordListModel.h"
#include "StartupAgentsTab.h"
#include "StartupItemChoices.h"
#include "StartupItemRows.h"
#include "apps/StartupItemsStates.h"

#include <QFuture>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <vector>

namespace zelvix {

namespace platform {
class FileRevealer;
}

/// The startup items screen's state: the login items tab (read, add, switch off, the
/// Automation prompt) and the launch agents tab (read, filter, stop, preview, reveal,
/// remove). Every job runs through `Services` and its result arrives on the main thread;
/// a result that arrives after the screen has gone is dropped. Main thread.
class StartupItemsScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zelvix::StartupItems::Tab currentTab READ currentTab WRITE setCurrentTab NOTIFY currentTabChanged)
    Q_PROPERTY(QString filterQuery READ filterQuery WRITE setFilterQuery NOTIFY filterQueryChanged)
    Q_PROPERTY(zelvix::StartupItems::AgentFilter agentFilter READ agentFilter WRITE setAgentFilter NOTIFY
                   agentFilterChanged)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY loginItemsChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY loginItemsChanged)
    Q_PROPERTY(zelvix::StartupItems::ListState loginState READ loginState NOTIFY loginItemsChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY loginItemsChanged)
    /// One `StartupLoginItem` row per shown login item.
    Q_PROPERTY(zelvix::RecordListModel* loginRows READ loginList CONSTANT)
    /// Where the file chooser opens.
    Q_PROPERTY(QUrl chooserFolder READ chooserFolder CONSTANT)
    /// The tab bar's buttons and the agent filter's pills, in the current language.
    Q_PROPERTY(QList<zelvix::StartupTabChoice> tabs READ tabs NOTIFY tabsChanged)
    /// The launch agents tab: its list, its messages and what is done with an agent.
    Q_PROPERTY(zelvix::StartupAgentsTab* agentsTab READ agentsTab CONSTANT)

public:
    using Tab = StartupItems::Tab;
    using AgentFilter = StartupItems::AgentFilter;
    using ListState = StartupItems::ListState;

    /// What the screen works through; each job answers a future.
    struct Services
    {
        std::function<QFuture<std::vector<LoginItemEntry>>()> listLoginItems;
        std::function<QFuture<void>(const QString& path)> addLoginItem;
        std::function<QFuture<void>(const QString& name)> deleteLoginItem;
        std::function<QFuture<std::vector<LaunchAgentItem>>()> listAgents;
        std::function<QFuture<void>(const LaunchAgentItem&)> stopAgent;
        std::function<QFuture<LaunchAgentManager::Removal>(const LaunchAgentItem&)> removeAgent;
        std::function<QFuture<void>(const LaunchAgentItem&)> deleteAgentPermanently;
        /// The folder a scope's property lists live in, as the user knows it.
        std::function<QString(LaunchScope)> scopeFolder;
        /// The icon of a login item's file as a data URL, or "".
        std::function<QString(const QString& path)> iconFor;
        /// The program file a login item's entry runs, or "" when it names none that exists.
        std::function<QString(const QString& path)> programFor;
        /// Shows a folder in the file manager.
        std::function<void(const QString& folder)> showFolder;
        platform::FileRevealer* revealer = nullptr;
        QString autostartFolder;
        QString chooserFolder;

        /// The scripts, launchd, the desktop's file manager and this host's folders.
        static Services host();
    };

    explicit StartupItemsScreenModel(QObject* parent = nullptr);
    explicit StartupItemsScreenModel(Services services, QObject* parent = nullptr);

    Tab currentTab() const { return m_currentTab; }
    void setCurrentTab(Tab tab);
    const QString& filterQuery() const { return m_filterQuery; }
    void setFilterQuery(const QString& query);
    AgentFilter agentFilter() const { return m_agentFilter; }
    void setAgentFilter(AgentFilter filter);
    int itemCount() const { return int(m_items.size()); }
    int agentCount() const { return int(m_agents.size()); }
    bool isLoading() const { return m_isLoading; }
    bool isLoadingAgents() const { return m_isLoadingAgents; }
    bool needsAutomationGrant() const { return m_needsAutomationGrant; }
    ListState loginState() const;
    QString errorMessage() const { return m_errorMessage.value_or(QString()); }
    std::vector<StartupLoginItem> loginRows() const { return m_loginRows.rows(); }
    RecordListModel* loginList() { return &m_loginRows; }
    ListState agentState() const;
    std::vector<StartupAgentItem> agentRows() const { return m_agentRows.rows(); }
    RecordListModel* agentList() { return &m_agentRows; }
    QString agentActionMessage() const { return m_agentActionMessage.value_or(QString()); }
    bool agentActionIsError() const { return m_agentActionIsError; }
    QString deleteQuestion() const;
    QUrl chooserFolder() const;
    /// The address `openAutomationSettings` built last; empty before.
    const QUrl& lastAutomationAddress() const { return m_lastAutomationAddress; }

    const std::vector<LoginItemEntry>& items() const { return m_items; }
    const std::vector<LaunchAgentItem>& agents() const { return m_agents; }
    /// The login items the search keeps, in their order.
    std::vector<LoginItemEntry> filteredItems() const;
    /// The agents the filter and the search keep, in their order.
    std::vector<LaunchAgentItem> filteredLaunchAgents() const;

    /// Reads both lists when they are empty; the two reads run side by side.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void loadLoginItems();
    /// Adds the chosen file when it is a desktop entry or an executable; ignores anything else.
    Q_INVOKABLE void addChosenFile(const QUrl& file);
    /// Switches off the login item at `index` of `items()`: every row with its id goes at
    /// once; a failed deletion shows its error and reads the list again.
    Q_INVOKABLE void removeItem(int index);
    Q_INVOKABLE void openAutomationSettings();
    Q_INVOKABLE void openAutostartFolder();
    Q_INVOKABLE void previewFile(const QString& path);
    Q_INVOKABLE void revealFile(const QString& path);

    void loadLaunchAgents();
    void stopLaunchAgent(const QString& id);
    void removeLaunchAgent(const QString& id);
    /// Answers the question about a property list the Trash refused.
    void answerDeleteQuestion(bool deletePermanently);

    QList<StartupTabChoice> tabs() const { return StartupItemChoices::tabs(); }
    QList<StartupAgentFilterChoice> agentFilters() const { return StartupItemChoices::agentFilters(); }

    /// The folder-name hint under a login item: the last component of its folder.
    static QString pathHint(const QString& path);
    /// The hint under a login item whose entry runs `program` (absolute): that program, the
    /// home folder shown as "~"; the folder hint of `path` when no program is known.
    static QString runHint(const QString& path, const QString& program, const QString& homeDirectory);

    StartupAgentsTab* agentsTab() const { return m_agentsTab; }

signals:
    void currentTabChanged();
    void filterQueryChanged();
    void agentFilterChanged();
    /// The login items, their reading or what of them shows changed.
    void loginItemsChanged();
    /// The agents, their reading or what of them shows changed.
    void agentsChanged();
    void agentMessageChanged();
    void deleteQuestionChanged();
    /// Only the language changes them.
    void tabsChanged();
    void agentFiltersChanged();

private:
    std::optional<LaunchAgentItem> agentWithId(const QString& id) const;
    void setAgentMessage(const QString& text, bool isError);
    /// The rows brought up to date with the lists and the filters.
    void refreshLoginRows();
    void refreshAgentRows();

    Services m_services;
    Tab m_currentTab = Tab::LoginItems;
    QString m_filterQuery;
    AgentFilter m_agentFilter = AgentFilter::AllAgents;
    std::vector<LoginItemEntry> m_items;
    bool m_isLoading = true;
    std::optional<QString> m_errorMessage;
    bool m_needsAutomationGrant = false;
    std::vector<LaunchAgentItem> m_agents;
    bool m_isLoadingAgents = false;
    std::optional<QString> m_agentActionMessage;
    bool m_agentActionIsError = false;
    std::optional<LaunchAgentItem> m_refusedByTrash;
    QUrl m_lastAutomationAddress;
    QHash<QString, QString> m_icons;
    /// Login item path → the program its entry runs, for those that name one.
    QHash<QString, QString> m_programs;
    RecordList<StartupLoginItem> m_loginRows{this};
    RecordList<StartupAgentItem> m_agentRows{this};
    StartupAgentsTab* m_agentsTab;
};

} // namespace zelvix
