#pragma once

#include "FileRevealer.h"
#include "StartupItemsScreenModel.h"

#include <QFuture>
#include <QPromise>

#include <deque>
#include <exception>
#include <memory>
#include <type_traits>

namespace zelvix::test {

/// The calls of one service, each held until the test answers it (oldest first).
template <typename T> class HeldCalls
{
public:
    QFuture<T> hold(QString argument = {})
    {
        auto promise = std::make_shared<QPromise<T>>();
        promise->start();
        m_pending.push_back(promise);
        arguments.append(std::move(argument));
        return promise->future();
    }
    int pending() const { return int(m_pending.size()); }

    template <typename... V> void answer(V&&... value)
    {
        auto promise = take();
        if constexpr (!std::is_void_v<T>)
            promise->addResult(std::forward<V>(value)...);
        promise->finish();
    }
    template <typename E> void fail(E error)
    {
        auto promise = take();
        promise->setException(std::make_exception_ptr(std::move(error)));
        promise->finish();
    }

    QStringList arguments;

private:
    std::shared_ptr<QPromise<T>> take()
    {
        auto promise = m_pending.front();
        m_pending.pop_front();
        return promise;
    }
    std::deque<std::shared_ptr<QPromise<T>>> m_pending;
};

/// Services of the startup items screen that hold every call, and record what the screen
/// showed, previewed and revealed.
struct HeldStartupServices
{
    HeldCalls<std::vector<LoginItemEntry>> listLoginItems;
    HeldCalls<void> addLoginItem;
    HeldCalls<void> deleteLoginItem;
    HeldCalls<std::vector<LaunchAgentItem>> listAgents;
    HeldCalls<void> stopAgent;
    HeldCalls<LaunchAgentManager::Removal> removeAgent;
    HeldCalls<void> deleteAgentPermanently;
    QStringList shownFolders;

    StartupItemsScreenModel::Services services(platform::FileRevealer& revealer)
    {
        StartupItemsScreenModel::Services s;
        s.listLoginItems = [this] { return listLoginItems.hold(); };
        s.addLoginItem = [this](const QString& path) { return addLoginItem.hold(path); };
        s.deleteLoginItem = [this](const QString& name) { return deleteLoginItem.hold(name); };
        s.listAgents = [this] { return listAgents.hold(); };
        s.stopAgent = [this](const LaunchAgentItem& item) { return stopAgent.hold(item.id); };
        s.removeAgent = [this](const LaunchAgentItem& item) { return removeAgent.hold(item.id); };
        s.deleteAgentPermanently = [this](const LaunchAgentItem& item) { return deleteAgentPermanently.hold(item.id); };
        s.scopeFolder = [](LaunchScope scope) {
            return scope == LaunchScope::userAgents ? QStringLiteral("/home/ann/Library/LaunchAgents")
                                                    : QStringLiteral("/Library/LaunchDaemons");
        };
        s.iconFor = [](const QString&) { return QString(); };
        s.showFolder = [this](const QString& folder) { shownFolders.append(folder); };
        s.revealer = &revealer;
        s.autostartFolder = QStringLiteral("/home/ann/.config/autostart");
        s.chooserFolder = QStringLiteral("/home/ann");
        return s;
    }
};

inline LaunchAgentItem launchAgent(const QString& label, bool orphaned, std::optional<int> pid,
                                   const QString& program = QStringLiteral("/usr/bin/tool"))
{
    LaunchAgentItem item;
    item.id = QStringLiteral("/home/ann/Library/LaunchAgents/") + (label.isEmpty() ? QStringLiteral("nolabel") : label) +
              QStringLiteral(".plist");
    item.plistPath = item.id;
    item.name = label.isEmpty() ? QStringLiteral("nolabel") : label;
    item.label = label;
    item.programPath = program;
    item.isOrphaned = orphaned;
    item.isRunning = pid.has_value();
    item.activePid = pid;
    return item;
}

} // namespace zelvix::test
