/*
 * Follows Spotlight's state and the results of repairs up to the words, colours and symbols on the
 * screen. The model tests queue tool answers in a fake runner, start a refresh or repair and wait
 * for the model's signal; a tool with no queued answer behaves as one that cannot start. The
 * presenter tests skip the model and pass hand-filled reports straight to the static functions
 * that make the texts. Answers must be queued before the model asks for them, and the language
 * must be set before a text is compared.
 */
#include "SweeperServices.h"

#include "EventWait.h"
#include "InLanguage.h"
#include "sweepers/SpotlightDoctorPresenter.h"
#include "texts/Text.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace zelvix;
using zelvix::platform::FakeToolRunner;
using zelvix::test::SweeperServices;
using zelvix::test::waitUntil;

namespace {

class SpotlightIndexDoctorScreenModelTest : public ::testing::Test
{
protected:
    // Answers are queued under a tool's full path, so both helpers give the path below the
    // fixture's system root, where the doctor looks for the tools.
    QString mdutil() const { return s.fx.sys(SpotlightIndexDoctor::indexTool); }
    QString ps() const { return s.fx.sys(SpotlightIndexDoctor::processListTool); }
    void refreshAndWait(SpotlightIndexDoctorScreenModel& model)
    {
        // The spy has to exist before the refresh starts, or a signal sent early would be missed
        // and the wait would run out.
        QSignalSpy refreshed(&model, &SpotlightIndexDoctorScreenModel::statusRefreshed);
        model.refreshStatus();
        EXPECT_TRUE(waitUntil([&] { return refreshed.count() > 0; }));
    }
    /// Runs a repair and waits for the status refresh that follows it.
    void repairAndWait(SpotlightIndexDoctorScreenModel& model,
                       void (SpotlightIndexDoctorScreenModel::*repair)())
    {
        // This spy watches the refresh and not the repair itself, so the wait ends only when both
        // are over.
        QSignalSpy refreshed(&model, &SpotlightIndexDoctorScreenModel::statusRefreshed);
        (model.*repair)();
        // The flag must be up as soon as the call returns, before any waiting, and must be down
        // again once the refresh has been reported.
        EXPECT_TRUE(model.isPerformingAction());
        EXPECT_TRUE(waitUntil([&] { return refreshed.count() > 0; }));
        EXPECT_FALSE(model.isPerformingAction());
    }

    SweeperServices s;
};

TEST_F(SpotlightIndexDoctorScreenModelTest, StatusShowsWhatTheToolsSaid)
{
    const test::InLanguage polish(AppLanguage::polish);
    SpotlightIndexDoctorScreenModel model(s.spotlight());
    // Until the first refresh the model shows the hopeful state: active, green and with repairs on
    // offer. Only the status text says that the check is still running, and the figures stay
    // blank.
    EXPECT_EQ(model.heading(), "Indeksowanie Aktywne");
    EXPECT_EQ(model.statusText(), "Sprawdzanie stanu Spotlight...");
    EXPECT_STREQ(Tints::name(model.statusTint()), "green");
    EXPECT_EQ(model.statusSymbol(), "bolt.shield.fill");
    EXPECT_EQ(model.indexSizeText(), "");
    EXPECT_EQ(model.processCountText(), "");

    EXPECT_TRUE(model.actionsAvailable());

    // Here: no indexing tool at all. Nothing is known of an index, so nothing says it is paused,
    // and no repair is offered.
    refreshAndWait(model);
    EXPECT_EQ(model.heading(), t("notAvailableOnThisSystem"_key));
    // The failed start of the tool is not shown as a status; the heading alone says that indexing
    // is not available.
    EXPECT_EQ(model.statusText(), "");
    EXPECT_STREQ(Tints::name(model.statusTint()), "gray");
    EXPECT_EQ(model.statusSymbol(), "info.circle");
    EXPECT_EQ(model.indexSizeText(), "");
    EXPECT_FALSE(model.actionsAvailable());

    // The output ends in a line break that the status text below lacks: the ends are trimmed,
    // while the break and tab in the middle are kept.
    s.fx.runner.enqueue(mdutil(), FakeToolRunner::exited(0, "/:\n\tIndexing enabled.\n"));
    // Of these four lines only mds and mdworker_shared count, which gives the "2 mds / mdworker"
    // below; the COMMAND header and bash are passed over.
    s.fx.runner.enqueue(ps(), FakeToolRunner::exited(0, "COMMAND\nmds\nmdworker_shared\nbash\n"));
    // The index size is read from the files in this folder and shown in decimal units: 1500000
    // bytes become "1.5 MB".
    s.fx.makeFile("sys/.Spotlight-V100/Store-V2/store.db", 1500000);
    refreshAndWait(model);
    EXPECT_EQ(model.heading(), "Indeksowanie Aktywne");
    EXPECT_EQ(model.statusText(), "/:\n\tIndexing enabled.");
    EXPECT_STREQ(Tints::name(model.statusTint()), "green");
    EXPECT_EQ(model.indexSizeText(), "1.5 MB");
    EXPECT_EQ(model.processCountText(), "2 mds / mdworker");
    // Repairs come back once the tool answers, so the earlier unavailable state is not kept by the
    // model.
    EXPECT_TRUE(model.actionsAvailable());
}

TEST_F(SpotlightIndexDoctorScreenModelTest, RepairsSayWhatHappenedBeepAndRefresh)
{
    const test::InLanguage polish(AppLanguage::polish);
    SpotlightIndexDoctorScreenModel model(s.spotlight());
    struct Case
    {
        void (SpotlightIndexDoctorScreenModel::*repair)();
        std::optional<int> exitCode; // none: the tool cannot start
        QString message;
    };
    // A failed rebuild tells a tool that cannot start, with the system's reason, from one that
    // exits with 1, read as missing administrator rights. A failed restart gives the same message
    // for both.
    const std::vector<Case> cases = {
        {&SpotlightIndexDoctorScreenModel::rebuildIndex, std::nullopt,
         "Błąd wykonania mdutil: No such file or directory"},
        {&SpotlightIndexDoctorScreenModel::rebuildIndex, 1, "Wymagane uprawnienia administratora."},
        {&SpotlightIndexDoctorScreenModel::rebuildIndex, 0, "Zainicjowano pełną reindeksację dysku."},
        {&SpotlightIndexDoctorScreenModel::restartMDS, 0, "Zrestartowano demona wyszukiwania Spotlight."},
        {&SpotlightIndexDoctorScreenModel::restartMDS, 1, "Nie udało się zrestartować mds."},
        {&SpotlightIndexDoctorScreenModel::restartMDS, std::nullopt, "Nie udało się zrestartować mds."},
    };
    int beeps = 0;
    for (const Case& c : cases) {
        // The member pointer tells which repair runs and so which arguments its answer is queued
        // for: -E / for a rebuild, -i on / for a restart.
        const bool rebuild = c.repair == &SpotlightIndexDoctorScreenModel::rebuildIndex;
        // With no exit code nothing is queued, and that is what makes the tool fail to start.
        if (c.exitCode)
            s.fx.runner.enqueue(mdutil(), rebuild ? QStringList{"-E", "/"} : QStringList{"-i", "on", "/"},
                                FakeToolRunner::exited(*c.exitCode));
        // The spy is new for each case, so the count of 2 below covers one repair: first the
        // running message, then the result. The refresh that follows must not add a third.
        QSignalSpy messages(&model, &SpotlightIndexDoctorScreenModel::actionMessageChanged);
        repairAndWait(model, c.repair);
        EXPECT_EQ(messages.count(), 2) << c.message.toStdString();
        EXPECT_EQ(model.actionMessage(), c.message);
        // The counter runs on through all the cases, so each repair must beep exactly once,
        // whether it succeeded or failed; after the sixth it stands at 6.
        EXPECT_EQ(s.sounds->load(), ++beeps);
        // Nothing may be left in the queue: a leftover answer would mean that the repair did not
        // run the tool with the expected arguments, and it could be taken by a later case.
        EXPECT_EQ(s.fx.runner.pendingCount(), 0);
    }
    // A refresh keeps the message.
    refreshAndWait(model);
    EXPECT_EQ(model.actionMessage(), "Nie udało się zrestartować mds.");
}

TEST(SpotlightDoctorPresenterTest, RunningMessagesAndEmptyFigures)
{
    {
        const test::InLanguage polish(AppLanguage::polish);
        EXPECT_EQ(SpotlightDoctorPresenter::rebuildRunningMessage(),
                  "Wysyłanie polecenia czyszczenia indeksu (mdutil -E)...");
        EXPECT_EQ(SpotlightDoctorPresenter::restartRunningMessage(), "Restartowanie usług mds...");
    }
    // A size of zero gives no text at all instead of "0 bytes", so the screen can leave the figure
    // out.
    EXPECT_EQ(SpotlightDoctorPresenter::indexSizeText(0), std::nullopt);
    EXPECT_EQ(SpotlightDoctorPresenter::indexSizeText(999), QString("999 bytes"));
    SpotlightStatusReport report;
    report.isIndexingEnabled = true;
    // Indexing that is enabled but has no processes shows no count, not a zero.
    EXPECT_EQ(SpotlightDoctorPresenter::processCountText(report), std::nullopt);
    // This builds a list of seven equal names. Processes are counted by entry, so repeated names
    // are not merged.
    report.activeIndexingProcesses = QStringList(7, "mdworker");
    EXPECT_EQ(SpotlightDoctorPresenter::processCountText(report), QString("7 mds / mdworker"));
}

} // namespace

TEST(SpotlightDoctorPresenterTest, TheDoctorsOwnStatusWordsFollowTheScreensLanguage)
{
    // The stored messages of the first two reports are Polish, yet English must be shown on an
    // English screen. The presenter therefore has to build the text anew, from launchError in one
    // and from isStatusUnreadable in the other.
    SpotlightStatusReport failed;
    failed.statusMessage = QStringLiteral("Błąd wykonania mdutil: No such file or directory");
    failed.launchError = QStringLiteral("No such file or directory");
    SpotlightStatusReport unreadable;
    unreadable.statusMessage = QStringLiteral("Nieznany status mdutil");
    unreadable.isStatusUnreadable = true;
    // Neither marker is set here, so the message counts as the tool's own words and is shown
    // unchanged in both languages.
    SpotlightStatusReport toolSaid;
    toolSaid.statusMessage = QStringLiteral("/:\n\tIndexing enabled.");
    const struct
    {
        SpotlightStatusReport report;
        const char* english;
        const char* polish;
    } cases[] = {
        {failed, "mdutil failed: No such file or directory", "Błąd wykonania mdutil: No such file or directory"},
        {unreadable, "Unknown mdutil status", "Nieznany status mdutil"},
        {toolSaid, "/:\n\tIndexing enabled.", "/:\n\tIndexing enabled."},
    };
    for (const auto& c : cases) {
        {
            // The inner block ends the English setting before the Polish one begins, so the two
            // never overlap.
            const test::InLanguage english(AppLanguage::english);
            EXPECT_EQ(SpotlightDoctorPresenter::statusText(c.report), QString::fromUtf8(c.english));
        }
        const test::InLanguage polish(AppLanguage::polish);
        EXPECT_EQ(SpotlightDoctorPresenter::statusText(c.report), QString::fromUtf8(c.polish));
    }
}

// Without the Mac's tool the panel names and reads the indexer this system runs; with none it
// says once that indexing is not available here, names no Mac tool, counts no Mac process
// and offers no repair.
TEST(SpotlightDoctorPresenterTest, ThisSystemsIndexerIsNamedAndReadOrNoneIsNotAvailable)
{
    using platform::DesktopIndexerKind;
    using platform::DesktopIndexerStatus;
    using platform::DesktopIndexingState;
    // Builds the report of a system without mdutil. The launch error and the Polish message are
    // filled in on purpose: with the tool marked as unavailable, neither may show up in the texts
    // below.
    const auto withoutTool = [](std::optional<DesktopIndexerStatus> indexer) {
        SpotlightStatusReport report;
        report.isToolAvailable = false;
        report.statusMessage = QStringLiteral("Błąd wykonania mdutil: No such file or directory");
        report.launchError = QStringLiteral("No such file or directory");
        // A Linux process whose name holds "mds" is no Spotlight worker.
        report.activeIndexingProcesses = QStringList{QStringLiteral("kmdsd")};
        report.desktopIndexer = std::move(indexer);
        return report;
    };
    // The indexer's state picks the look: active is green, paused orange, and unreadable gray with
    // a heading that names the indexer. Its own message is the status text in all three. With no
    // indexer, subtitle and status are empty.
    const struct
    {
        const char* label;
        SpotlightStatusReport report;
        const char* subtitle;
        const char* heading;
        const char* status;
        const char* tint;
        const char* symbol;
    } cases[] = {
        {"tracker indexing",
         withoutTool(DesktopIndexerStatus{DesktopIndexerKind::tracker, DesktopIndexingState::active,
                                          "All data miners are idle, indexing complete"}),
         "Status of Tracker 3, this system's file indexer", "Indexing Active",
         "All data miners are idle, indexing complete", "green", "bolt.shield.fill"},
        {"baloo disabled",
         withoutTool(DesktopIndexerStatus{DesktopIndexerKind::baloo, DesktopIndexingState::paused,
                                          "Baloo is currently disabled."}),
         "Status of Baloo, this system's file indexer", "Indexing Paused", "Baloo is currently disabled.",
         "orange", "exclamationmark.triangle.fill"},
        {"tracker unreadable",
         withoutTool(DesktopIndexerStatus{DesktopIndexerKind::tracker, DesktopIndexingState::unreadable,
                                          "Could not get status"}),
         "Status of Tracker 3, this system's file indexer", "Tracker 3 gave no readable status",
         "Could not get status", "gray", "info.circle"},
        {"no indexer", withoutTool(std::nullopt), "", "not available on this system", "", "gray", "info.circle"},
    };
    const test::InLanguage english(AppLanguage::english);
    for (const auto& c : cases) {
        // The expectations below carry no message of their own, so this trace names the row in
        // which one fails.
        SCOPED_TRACE(c.label);
        EXPECT_EQ(SpotlightDoctorPresenter::subtitle(c.report), QString::fromUtf8(c.subtitle));
        EXPECT_EQ(SpotlightDoctorPresenter::heading(c.report), QString::fromUtf8(c.heading));
        EXPECT_EQ(SpotlightDoctorPresenter::statusText(c.report), QString::fromUtf8(c.status));
        EXPECT_STREQ(Tints::name(SpotlightDoctorPresenter::statusTint(c.report)), c.tint);
        EXPECT_EQ(SpotlightDoctorPresenter::statusSymbol(c.report), QString::fromUtf8(c.symbol));
        // The report does list a process, kmdsd, so the missing count comes from the absent tool
        // and not from an empty list.
        EXPECT_EQ(SpotlightDoctorPresenter::processCountText(c.report), std::nullopt);
        // The repairs are the Mac tool's: none runs here.
        EXPECT_FALSE(SpotlightDoctorPresenter::actionsAvailable(c.report));
    }
    // Before the first read, and with the Mac's tool, the panel reads the tool.
    EXPECT_EQ(SpotlightDoctorPresenter::subtitle(std::nullopt), t("spotlightSubtitle"_key));
    EXPECT_EQ(SpotlightDoctorPresenter::subtitle(SpotlightStatusReport{}), t("spotlightSubtitle"_key));
}
