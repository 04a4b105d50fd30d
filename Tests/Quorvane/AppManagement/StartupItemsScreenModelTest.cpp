// The startup items screen's state over services that hold each call.

#include "HeldStartupServices.h"
#include "apps/LaunchAgentManager.h"
#include "NativePath.h"
#include "helperlink/PrivilegedActionError.h"
#include "RowChangeLog.h"
#include "StartupItemChoices.h"
#include "preferences/Settings.h"
#include "fake/FakeFileRevealer.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

using namespace zelvix;
using namespace zelvix::test;
using ListState = zelvix::StartupItems::ListState;
using AgentFilter = zelvix::StartupItems::AgentFilter;

namespace {

class StartupItemsScreenModelTest : public ::testing::Test
{
protected:
    void SetUp() override { Settings::shared().setLanguage(AppLanguage::english); }
    /// Delivers the answers: they are given on this thread, so their events are already posted.
    void settle()
    {
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }
    template <typename Calls, typename... V> void answer(Calls& calls, V&&... value)
    {
        calls.answer(std::forward<V>(value)...);
        settle();
    }
    void showWithItems(std::vector<LoginItemEntry> items, std::vector<LaunchAgentItem> agents = {})
    {
        screen->appear();
        answer(held.listLoginItems, std::move(items));
        answer(held.listAgents, std::move(agents));
    }

    HeldStartupServices held;
    platform::FakeFileRevealer revealer;
    std::unique_ptr<StartupItemsScreenModel> screen =
        std::make_unique<StartupItemsScreenModel>(held.services(revealer));
    const std::vector<LoginItemEntry> mailAndNotes = {
        {"/Applications/Mail.app", "Mail", "/Applications/Mail.app"},
        {"/home/ann/.config/autostart/notes.desktop", "Notes", "/home/ann/.config/autostart/notes.desktop"},
    };
};

TEST_F(StartupItemsScreenModelTest, ReadingEndsInListEmptyPromptOrError)
{
    EXPECT_EQ(screen->loginState(), ListState::Loading);
    screen->appear();
    EXPECT_EQ(held.listLoginItems.pending(), 1);
    EXPECT_EQ(held.listAgents.pending(), 1) << "both lists are read side by side";
    answer(held.listLoginItems, mailAndNotes);
    EXPECT_EQ(screen->loginState(), ListState::List);
    EXPECT_EQ(screen->itemCount(), 2);

    struct Case
    {
        const char* name;
        std::function<void()> fail;
        ListState state;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"notAuthorized", [&] { held.listLoginItems.fail(PrivilegedActionError::notAuthorized()); }, ListState::Prompt, ""},
        {"-1743 in a message",
         [&] { held.listLoginItems.fail(PrivilegedActionError::scriptFailed("Not allowed (-1743)")); }, ListState::Prompt, ""},
        {"cancelled", [&] { held.listLoginItems.fail(PrivilegedActionError::userCancelled()); }, ListState::Error,
         "Authorization was cancelled."},
        {"script error", [&] { held.listLoginItems.fail(PrivilegedActionError::scriptFailed("Boom")); }, ListState::Error,
         "Boom"},
    };
    for (const Case& c : cases) {
        screen->loadLoginItems();
        EXPECT_EQ(screen->loginState(), ListState::Loading) << c.name;
        c.fail();
        settle();
        EXPECT_EQ(screen->loginState(), c.state) << c.name;
        EXPECT_EQ(screen->errorMessage(), c.message) << c.name;
        EXPECT_EQ(screen->itemCount(), 2) << c.name << ": the last read's entries stay";
    }

    screen->loadLoginItems();
    answer(held.listLoginItems, std::vector<LoginItemEntry>{});
    EXPECT_EQ(screen->loginState(), ListState::Empty);
    screen->setFilterQuery("x");
    EXPECT_EQ(screen->loginState(), ListState::Empty);

    screen->openAutomationSettings();
    EXPECT_EQ(screen->lastAutomationAddress().toString(),
              "x-apple.systempreferences:com.apple.preference.security?Privacy_Automation");
}

TEST_F(StartupItemsScreenModelTest, SearchKeepsNamesAndPathsCaseInsensitively)
{
    showWithItems(mailAndNotes);
    struct Case
    {
        const char* query;
        QStringList names;
    };
    const std::vector<Case> cases = {
        {"", {"Mail", "Notes"}},
        {"MAIL", {"Mail"}},
        {"applications", {"Mail"}},
        {"autostart", {"Notes"}},
        {" mail", {}},
        {"zzz", {}},
    };
    for (const Case& c : cases) {
        screen->setFilterQuery(c.query);
        QStringList names;
        for (const StartupLoginItem& row : screen->loginRows())
            names.append(row.name);
        EXPECT_EQ(names, c.names) << c.query;
        EXPECT_EQ(screen->loginState(), c.names.isEmpty() ? ListState::EmptySearch : ListState::List) << c.query;
        EXPECT_EQ(screen->itemCount(), 2);
    }
    EXPECT_EQ(StartupItemsScreenModel::pathHint("/Applications/Mail.app"), "Applications");
    EXPECT_EQ(StartupItemsScreenModel::pathHint("/Mail.app"), "/Mail.app");
    EXPECT_EQ(StartupItemsScreenModel::pathHint(""), "");
}

TEST_F(StartupItemsScreenModelTest, SwitchingOffRemovesEveryRowWithThatIdAndReportsAFailure)
{
    showWithItems({{"Twin", "Twin", ""}, {"Twin", "Twin", ""}, mailAndNotes[0]});
    RowChangeLog changes(*screen->loginList());
    screen->removeItem(0);
    EXPECT_EQ(screen->itemCount(), 1);
    // The twins' rows go, the row left only learns its new place.
    EXPECT_EQ(changes.log, (QStringList{"-0..1", "~0..0 itemIndex"}));
    EXPECT_EQ(held.deleteLoginItem.arguments, QStringList{"Twin"});
    answer(held.deleteLoginItem);
    EXPECT_EQ(held.listLoginItems.pending(), 0) << "a deletion that worked reads nothing";

    screen->removeItem(0);
    held.deleteLoginItem.fail(PrivilegedActionError::scriptFailed("Can't get login item \"Mail\"."));
    settle();
    EXPECT_EQ(screen->loginState(), ListState::Error);
    EXPECT_EQ(screen->errorMessage(), "Can't get login item \"Mail\".");
    EXPECT_EQ(held.listLoginItems.pending(), 1) << "the list is read again";
    answer(held.listLoginItems, mailAndNotes);
    EXPECT_EQ(screen->loginState(), ListState::Error) << "the banner stays until the next refresh";
}

TEST_F(StartupItemsScreenModelTest, AddsOnlyEntriesAndExecutables)
{
    showWithItems(mailAndNotes);
    QTemporaryDir dir;
    const QString tool = dir.filePath("tool");
    const QString text = dir.filePath("notes.txt");
    const QString entry = dir.filePath("app.desktop");
    for (const QString& path : {tool, text, entry}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QFile(tool).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    screen->addChosenFile(QUrl::fromLocalFile(text));
    screen->addChosenFile(QUrl::fromLocalFile(dir.path()));
    screen->addChosenFile(QUrl("https://127.0.0.1/x"));
    EXPECT_EQ(held.addLoginItem.pending(), 0);

    screen->addChosenFile(QUrl::fromLocalFile(tool));
    answer(held.addLoginItem);
    EXPECT_EQ(held.listLoginItems.pending(), 1) << "a successful add reads the list again";
    answer(held.listLoginItems, mailAndNotes);

    screen->addChosenFile(QUrl::fromLocalFile(entry));
    held.addLoginItem.fail(PrivilegedActionError::notAuthorized());
    settle();
    EXPECT_EQ(held.addLoginItem.arguments, (QStringList{tool, entry}));
    EXPECT_EQ(screen->loginState(), ListState::Error) << "a refused add is an error, not the prompt";
    EXPECT_EQ(held.listLoginItems.pending(), 0);
}

// A program whose name is not UTF-8 cannot be named in a desktop entry; its URL must not turn
// into the U+FFFD sibling, which would be added in its place.
TEST_F(StartupItemsScreenModelTest, AChosenNameThatIsNotUtf8AddsNothingInItsSiblingsPlace)
{
    showWithItems(mailAndNotes);
    QTemporaryDir dir;
    const QString sibling = dir.filePath(QStringLiteral("tool\uFFFD"));
    const QByteArray odd = QFile::encodeName(dir.path()) + "/tool\xff";
    QFile file(sibling);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const int fd = ::open(odd.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0700);
    ASSERT_GE(fd, 0);
    ::close(fd);

    screen->addChosenFile(platform::NativePath(odd).toLocalFileUrl());
    EXPECT_EQ(held.addLoginItem.pending(), 0);
    screen->addChosenFile(QUrl::fromLocalFile(sibling));
    answer(held.addLoginItem);
    EXPECT_EQ(held.addLoginItem.arguments, QStringList{sibling}) << "the sibling itself is added as ever";
    ::unlink(odd.constData());
}

TEST_F(StartupItemsScreenModelTest, AgentsFilterAndSearch)
{
    showWithItems({}, {launchAgent("com.gone", true, 12, "/Applications/Gone.app/helper"),
                       launchAgent("com.run", false, 123), launchAgent("", false, std::nullopt)});
    struct Case
    {
        AgentFilter filter;
        const char* query;
        QStringList titles;
    };
    const std::vector<Case> cases = {
        {AgentFilter::AllAgents, "", {"com.gone", "com.run", "nolabel"}},
        {AgentFilter::ActiveAgents, "", {"com.gone", "com.run"}},
        {AgentFilter::OrphanedAgents, "", {"com.gone"}},
        {AgentFilter::AllAgents, "NOLABEL", {"nolabel"}},
        {AgentFilter::AllAgents, "gone.app", {"com.gone"}},
        {AgentFilter::AllAgents, "usr/bin", {"com.run", "nolabel"}},
        {AgentFilter::OrphanedAgents, "run", {}},
    };
    for (const Case& c : cases) {
        screen->setAgentFilter(c.filter);
        screen->setFilterQuery(c.query);
        QStringList titles;
        for (const StartupAgentItem& row : screen->agentRows())
            titles.append(row.title);
        EXPECT_EQ(titles, c.titles) << int(c.filter) << " " << c.query;
        EXPECT_EQ(screen->agentState(), c.titles.isEmpty() ? ListState::EmptySearch : ListState::List);
        EXPECT_EQ(screen->agentCount(), 3);
    }
    screen->setAgentFilter(AgentFilter::AllAgents);
    screen->setFilterQuery("");
    const StartupAgentItem running = screen->agentRows().at(1);
    EXPECT_EQ(running.statusText, "Active (PID: 123)");
    EXPECT_EQ(running.state, StartupItems::AgentRun::Running);
    EXPECT_TRUE(running.canStop);
    const StartupAgentItem orphan = screen->agentRows().at(0);
    EXPECT_EQ(orphan.state, StartupItems::AgentRun::Orphaned);
    EXPECT_TRUE(orphan.canStop) << "an orphan that runs can still be stopped";
    EXPECT_EQ(screen->agentRows().at(2).statusText, "Idle / On Demand");
}

TEST_F(StartupItemsScreenModelTest, StopReadsAgainAndReportsFailuresInRed)
{
    const auto run = launchAgent("com.run", false, 123);
    showWithItems({}, {run});
    screen->stopLaunchAgent(run.id);
    answer(held.stopAgent);
    EXPECT_EQ(screen->agentState(), ListState::Loading);
    answer(held.listAgents, std::vector<LaunchAgentItem>{run});
    EXPECT_EQ(screen->agentActionMessage(), "Service stopped successfully");
    EXPECT_FALSE(screen->agentActionIsError());

    screen->stopLaunchAgent(run.id);
    held.stopAgent.fail(LaunchAgentError("Could not find service"));
    settle();
    EXPECT_EQ(screen->agentActionMessage(), "Could not find service");
    EXPECT_TRUE(screen->agentActionIsError());
    EXPECT_EQ(held.listAgents.pending(), 0);

    screen->loadLaunchAgents();
    EXPECT_EQ(screen->agentActionMessage(), "") << "a read clears the result";
}

TEST_F(StartupItemsScreenModelTest, RemovalAsksBeforeDeletingWhatTheTrashRefused)
{
    const auto a = launchAgent("com.a", false, std::nullopt);
    const auto b = launchAgent("com.b", false, std::nullopt);
    const auto c = launchAgent("com.c", false, std::nullopt);
    showWithItems({}, {a, b, c});

    screen->removeLaunchAgent(a.id);
    EXPECT_EQ(screen->agentCount(), 2) << "the row goes at once";
    answer(held.removeAgent, LaunchAgentManager::Removal::trashed);
    EXPECT_EQ(screen->agentActionMessage(), "Service removed");
    EXPECT_EQ(held.listAgents.pending(), 0);

    screen->removeLaunchAgent(b.id);
    answer(held.removeAgent, LaunchAgentManager::Removal::trashRefused);
    EXPECT_EQ(screen->deleteQuestion(), "The Trash refused " + b.plistPath + ". Delete it permanently?");
    screen->answerDeleteQuestion(true);
    EXPECT_EQ(screen->deleteQuestion(), "");
    EXPECT_EQ(held.deleteAgentPermanently.arguments, QStringList{b.id});
    answer(held.deleteAgentPermanently);
    EXPECT_EQ(screen->agentActionMessage(), "Service removed");

    screen->removeLaunchAgent(c.id);
    answer(held.removeAgent, LaunchAgentManager::Removal::trashRefused);
    screen->answerDeleteQuestion(false);
    EXPECT_EQ(held.deleteAgentPermanently.pending(), 0);
    EXPECT_EQ(held.listAgents.pending(), 1) << "kept: the list is read to show it again";
    answer(held.listAgents, std::vector<LaunchAgentItem>{c});

    screen->removeLaunchAgent(c.id);
    held.removeAgent.fail(LaunchAgentError("Permission denied"));
    settle();
    EXPECT_EQ(screen->agentActionMessage(), "Permission denied");
    EXPECT_TRUE(screen->agentActionIsError());
}

TEST_F(StartupItemsScreenModelTest, AnswersAfterTheScreenHasGoneAreDropped)
{
    screen->appear();
    screen.reset();
    held.listLoginItems.answer(mailAndNotes);
    held.listAgents.answer(std::vector<LaunchAgentItem>{});
    settle();
    SUCCEED();
}

TEST(StartupItemsProgramRows, AnEntryIsRevealedAndHintedByTheProgramItRuns)
{
    HeldStartupServices held;
    platform::FakeFileRevealer revealer;
    auto services = held.services(revealer);
    QStringList asked;
    services.programFor = [&asked](const QString& path) {
        asked << path;
        return path.endsWith(QLatin1String("notes.desktop")) ? QStringLiteral("/opt/notes/bin/notes") : QString();
    };
    StartupItemsScreenModel screen(services);
    screen.appear();
    held.listLoginItems.answer(std::vector<LoginItemEntry>{
        {"/home/ann/.config/autostart/notes.desktop", "Notes", "/home/ann/.config/autostart/notes.desktop"},
        {"/home/ann/.config/autostart/shell.desktop", "Shell", "/home/ann/.config/autostart/shell.desktop"},
    });
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    const std::vector<StartupLoginItem> rows = screen.loginRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].revealPath, "/opt/notes/bin/notes");
    EXPECT_EQ(rows[0].pathHint, "/opt/notes/bin/notes");
    EXPECT_EQ(rows[1].revealPath, "/home/ann/.config/autostart/shell.desktop")
        << "an entry that names no program shows itself";
    EXPECT_EQ(rows[1].pathHint, "autostart");
    screen.loginRows();
    EXPECT_EQ(asked.size(), 2) << "each entry is read once";

    EXPECT_EQ(StartupItemsScreenModel::runHint("/x/a.desktop", "/home/ann/.local/bin/notes", "/home/ann"),
              "~/.local/bin/notes");
    EXPECT_EQ(StartupItemsScreenModel::runHint("/x/a.desktop", "", "/home/ann"), "x");
}

TEST_F(StartupItemsScreenModelTest, RowActionsGoToTheFileManager)
{
    showWithItems(mailAndNotes);
    screen->previewFile("/Applications/Mail.app");
    screen->revealFile("/Applications/Mail.app");
    screen->revealFile("");
    screen->openAutostartFolder();
    EXPECT_EQ(revealer.previewed, QStringList{"/Applications/Mail.app"});
    EXPECT_EQ(revealer.revealed, QStringList{"/Applications/Mail.app"});
    EXPECT_EQ(held.shownFolders, QStringList{"/home/ann/.config/autostart"});
}

} // namespace

// The tab bar and the agent filter are worded in the current language, in their order, each with
// the value a click sets.
TEST_F(StartupItemsScreenModelTest, TabsAndAgentFiltersAreWordedInTheInterfaceLanguage)
{
    struct Case
    {
        AppLanguage language;
        QStringList tabTitles;
        QStringList filterTitles;
    };
    const QList<Case> cases{
        {AppLanguage::english, {"Login Apps", "Background Daemons"}, {"All", "Active", "Orphaned"}},
        {AppLanguage::polish, {"Aplikacje przy logowaniu", "Demony w tle"}, {"Wszystkie", "Aktywne", "Osierocone"}},
    };
    for (const Case& c : cases) {
        Settings::shared().setLanguage(c.language);
        QStringList tabTitles, filterTitles;
        for (const StartupTabChoice& tab : StartupItemChoices::tabs())
            tabTitles << tab.title;
        for (const StartupAgentFilterChoice& filter : StartupItemChoices::agentFilters())
            filterTitles << filter.title;
        EXPECT_EQ(tabTitles, c.tabTitles);
        EXPECT_EQ(filterTitles, c.filterTitles);
    }
    const QList<StartupTabChoice> tabs = StartupItemChoices::tabs();
    ASSERT_EQ(tabs.size(), 2);
    EXPECT_EQ(tabs[0].tab, StartupItems::Tab::LoginItems);
    EXPECT_EQ(tabs[1].tab, StartupItems::Tab::LaunchAgents);
    const QList<StartupAgentFilterChoice> filters = StartupItemChoices::agentFilters();
    ASSERT_EQ(filters.size(), 3);
    EXPECT_EQ(filters[0].filter, AgentFilter::AllAgents);
    EXPECT_EQ(filters[1].filter, AgentFilter::ActiveAgents);
    EXPECT_EQ(filters[2].filter, AgentFilter::OrphanedAgents);
}
