#pragma once

#include "RecordListModel.h"
#include "StartupItemChoices.h"
#include "apps/StartupItemsStates.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

class StartupItemsScreenModel;

/// What the startup items screen gives its launch agents tab (`screen.agentsTab`): the listed agents
/// and their state, the last action's message, the Trash's question and the operations on an
/// agent, by its id. Every value and operation is the screen model's own under the same name,
/// announced when the screen model announces it; the tab, the search and the agent filter stay
/// on the screen model, which both tabs share.
class StartupAgentsTab : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("reached through StartupItemsScreenModel.agentsTab")
    Q_PROPERTY(int agentCount READ agentCount NOTIFY agentsChanged)
    Q_PROPERTY(bool isLoadingAgents READ isLoadingAgents NOTIFY agentsChanged)
    /// Never `Prompt` or `Error`.
    Q_PROPERTY(zelvix::StartupItems::ListState agentState READ agentState NOTIFY agentsChanged)
    /// One `StartupAgentItem` row per shown agent.
    Q_PROPERTY(zelvix::RecordListModel* agentRows READ agentRows CONSTANT)
    Q_PROPERTY(QString agentActionMessage READ agentActionMessage NOTIFY agentMessageChanged)
    Q_PROPERTY(bool agentActionIsError READ agentActionIsError NOTIFY agentMessageChanged)
    /// The question asked when the Trash refused a property list; empty while none is open.
    Q_PROPERTY(QString deleteQuestion READ deleteQuestion NOTIFY deleteQuestionChanged)
    Q_PROPERTY(
        QList<zelvix::StartupAgentFilterChoice> agentFilters READ agentFilters NOTIFY agentFiltersChanged)

public:
    explicit StartupAgentsTab(StartupItemsScreenModel& owner);

    int agentCount() const;
    bool isLoadingAgents() const;
    StartupItems::ListState agentState() const;
    RecordListModel* agentRows() const;
    QString agentActionMessage() const;
    bool agentActionIsError() const;
    QString deleteQuestion() const;
    QList<StartupAgentFilterChoice> agentFilters() const;

    /// `StartupItemsScreenModel::loadLaunchAgents`.
    Q_INVOKABLE void loadLaunchAgents();
    /// `StartupItemsScreenModel::stopLaunchAgent`.
    Q_INVOKABLE void stopLaunchAgent(const QString& id);
    /// `StartupItemsScreenModel::removeLaunchAgent`.
    Q_INVOKABLE void removeLaunchAgent(const QString& id);
    /// `StartupItemsScreenModel::answerDeleteQuestion`.
    Q_INVOKABLE void answerDeleteQuestion(bool deletePermanently);

signals:
    void agentsChanged();
    void agentMessageChanged();
    void deleteQuestionChanged();
    void agentFiltersChanged();

private:
    StartupItemsScreenModel& m_owner;
};

} // namespace zelvix
