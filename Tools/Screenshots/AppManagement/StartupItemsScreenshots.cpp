/*
 * Shows the startup items screen over fixed sample data in three states: the login items, the
 * refusal to list them, and the launch agents. Each state is a screen of its own with one step and
 * its own model, so a tab chosen in one does not carry over to another. The model reaches the host
 * through a set of service functions, and here these return prepared values or finished futures,
 * so adding, stopping or deleting an item changes nothing.
 */
#include "StartupItemsScreenshots.h"

#include "shared/BackgroundWork.h"
#include "FileRevealer.h"
#include "helperlink/PrivilegedActionError.h"
#include "ScreenshotSteps.h"
#include "StartupItemsScreenModel.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QFuture>

namespace zelvix {
namespace {

// Two entries lie in the user's autostart folder and one in the system's; the last has no path and
// uses its name as its first field.
std::vector<LoginItemEntry> sampleLoginItems()
{
    const QString autostart = QStringLiteral("/home/ann/.config/autostart/");
    return {
        {autostart + "org.example.Chat.desktop", "Chat", autostart + "org.example.Chat.desktop"},
        {"/etc/xdg/autostart/print-applet.desktop", "Print Queue Applet with a Rather Long Name",
         "/etc/xdg/autostart/print-applet.desktop"},
        {autostart + "sync.desktop", "Cloud Sync", autostart + "sync.desktop"},
        {"Backup Helper", "Backup Helper", ""},
    };
}

LaunchAgentItem sampleAgent(const QString& label, LaunchScope scope, bool orphaned, std::optional<int> pid)
{
    LaunchAgentItem item;
    item.id = QStringLiteral("/Library/LaunchAgents/") + label + QStringLiteral(".plist");
    item.plistPath = item.id;
    item.name = label;
    item.label = label;
    item.programPath = QStringLiteral("/Applications/Example.app/Contents/MacOS/helper");
    item.isOrphaned = orphaned;
    item.scope = scope;
    // Both fields come from the same optional, so they cannot disagree: 4182 gives a running agent
    // with that pid, nullopt a stopped one without any.
    item.isRunning = pid.has_value();
    item.activePid = pid;
    return item;
}

StartupItemsScreenModel::Services sampleServices(bool automationRefused)
{
    StartupItemsScreenModel::Services services;
    services.listLoginItems = [automationRefused] {
        if (!automationRefused)
            return QtFuture::makeReadyFuture(sampleLoginItems());
        // The refusal is thrown inside the background work, not in the call itself. The return
        // type is spelled out because a lambda that only throws would deduce void, and both
        // branches have to return the same kind of future.
        return BackgroundWork::run([]() -> std::vector<LoginItemEntry> { throw PrivilegedActionError::notAuthorized(); });
    };
    services.addLoginItem = [](const QString&) { return QtFuture::makeReadyFuture(); };
    services.deleteLoginItem = [](const QString&) { return QtFuture::makeReadyFuture(); };
    // One agent for each scope; only the first is orphaned and only the second is running.
    services.listAgents = [] {
        return QtFuture::makeReadyFuture(std::vector<LaunchAgentItem>{
            sampleAgent("com.retired.updater.agent", LaunchScope::userAgents, true, std::nullopt),
            sampleAgent("com.example.sync.helper", LaunchScope::systemAgents, false, 4182),
            sampleAgent("org.example.backup.daemon", LaunchScope::systemDaemons, false, std::nullopt),
        });
    };
    services.stopAgent = [](const LaunchAgentItem&) { return QtFuture::makeReadyFuture(); };
    services.removeAgent = [](const LaunchAgentItem&) {
        return QtFuture::makeReadyFuture(LaunchAgentManager::Removal::trashed);
    };
    services.deleteAgentPermanently = [](const LaunchAgentItem&) { return QtFuture::makeReadyFuture(); };
    services.scopeFolder = [](LaunchScope scope) {
        switch (scope) {
        case LaunchScope::userAgents: return QStringLiteral("/home/ann/Library/LaunchAgents");
        case LaunchScope::systemAgents: return QStringLiteral("/Library/LaunchAgents");
        // Leaves the switch for the return below it, so the function returns a folder on every
        // path.
        case LaunchScope::systemDaemons: break;
        }
        return QStringLiteral("/Library/LaunchDaemons");
    };
    services.iconFor = [](const QString&) { return QString(); };
    services.showFolder = [](const QString&) {};
    services.revealer = &platform::FileRevealer::system();
    services.autostartFolder = QStringLiteral("/home/ann/.config/autostart");
    services.chooserFolder = QStringLiteral("/home/ann");
    return services;
}

// An empty prepare is allowed and leaves the model as it was built.
ScreenshotSteps::Screen screen(bool automationRefused, std::function<void(StartupItemsScreenModel&)> prepare,
                               const QString& name)
{
    const QString url = QStringLiteral("qrc:/zelvix/qml/AppManagement/StartupItemsView.qml");
    const auto properties = [automationRefused] {
        // Made anew on every call and handed to the QML engine, which deletes it.
        auto* model = new StartupItemsScreenModel(sampleServices(automationRefused));
        QQmlEngine::setObjectOwnership(model, QQmlEngine::JavaScriptOwnership);
        return QVariantMap{{QStringLiteral("screen"), QVariant::fromValue<QObject*>(model)}};
    };
    ScreenshotSteps::Screen result{url, properties, {}};
    result.steps.push_back({1200,
                            [prepare](QQuickItem* root) {
                                auto* model = qobject_cast<StartupItemsScreenModel*>(
                                    root->property("screen").value<QObject*>());
                                // Calling an empty std::function would throw, hence the second
                                // test.
                                if (model && prepare)
                                    prepare(*model);
                            },
                            name});
    return result;
}

} // namespace

void StartupItemsScreenshots::add(ScreenshotRun& run)
{
    ScreenshotSteps::add(run, {
                                  screen(false, {}, QStringLiteral("startup-login-items")),
                                  screen(true, {}, QStringLiteral("startup-login-prompt")),
                                  screen(false,
                                         [](StartupItemsScreenModel& model) {
                                             model.setCurrentTab(StartupItems::Tab::LaunchAgents);
                                         },
                                         QStringLiteral("startup-agents")),
                              });
}

} // namespace zelvix
