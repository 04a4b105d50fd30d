#include "StartupAgentsTab.h"

#include "StartupItemsScreenModel.h"

namespace zelvix {

StartupAgentsTab::StartupAgentsTab(StartupItemsScreenModel& owner) : QObject(&owner), m_owner(owner)
{
    connect(&owner, &StartupItemsScreenModel::agentsChanged, this, &StartupAgentsTab::agentsChanged);
    connect(&owner, &StartupItemsScreenModel::agentMessageChanged, this,
            &StartupAgentsTab::agentMessageChanged);
    connect(&owner, &StartupItemsScreenModel::deleteQuestionChanged, this,
            &StartupAgentsTab::deleteQuestionChanged);
    connect(&owner, &StartupItemsScreenModel::agentFiltersChanged, this,
            &StartupAgentsTab::agentFiltersChanged);
}

int StartupAgentsTab::agentCount() const
{
    return m_owner.agentCount();
}

bool StartupAgentsTab::isLoadingAgents() const
{
    return m_owner.isLoadingAgents();
}

StartupItems::ListState StartupAgentsTab::agentState() const
{
    return m_owner.agentState();
}

RecordListModel* StartupAgentsTab::agentRows() const
{
    return m_owner.agentList();
}

QString StartupAgentsTab::agentActionMessage() const
{
    return m_owner.agentActionMessage();
}

bool StartupAgentsTab::agentActionIsError() const
{
    return m_owner.agentActionIsError();
}

QString StartupAgentsTab::deleteQuestion() const
{
    return m_owner.deleteQuestion();
}

QList<StartupAgentFilterChoice> StartupAgentsTab::agentFilters() const
{
    return m_owner.agentFilters();
}

void StartupAgentsTab::loadLaunchAgents()
{
    m_owner.loadLaunchAgents();
}

void StartupAgentsTab::stopLaunchAgent(const QString& id)
{
    m_owner.stopLaunchAgent(id);
}

void StartupAgentsTab::removeLaunchAgent(const QString& id)
{
    m_owner.removeLaunchAgent(id);
}

void StartupAgentsTab::answerDeleteQuestion(bool deletePermanently)
{
    m_owner.answerDeleteQuestion(deletePermanently);
}

} // namespace zelvix
