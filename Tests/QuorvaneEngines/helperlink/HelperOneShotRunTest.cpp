// One typed request carried out by the bundle's real daemon, run once as pkexec would run the
// installed one, and what pkexec's own endings mean when no answer came.

#include "helperlink/HelperOneShotRun.h"

#include "GuardPhrase.h"
#include "preferences/Settings.h"
#include "fake/FakeToolRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelvix;
using platform::FakeToolRunner;
using Method = HelperProtocol::Method;
using Status = PrivilegedOperations::Outcome::Status;

namespace {

// Program and daemon are the same path here, so the binary is started directly and no pkexec is
// involved. The trailing --root argument puts the daemon over a temporary tree: a request for
// /Library/X then acts on <root>/Library/X.
HelperOneShotRun::Launch daemonOver(const QString& root)
{
    HelperOneShotRun::Launch launch;
    launch.program = QStringLiteral(ZELVIX_HELPER_DAEMON);
    launch.trailingArguments = {QStringLiteral("--root"), root};
    launch.daemon = launch.program;
    return launch;
}

// Creates the parent folders and a one-byte file. A failed ASSERT returns from this helper alone;
// the calling test carries on and fails at its later checks.
void makeFile(const QString& path)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

} // namespace

TEST(HelperOneShotRunTest, TheDaemonRunOnceCarriesOutExactlyTheCheckedRequest)
{
    // The refusal texts below are compared in English, and the settings object is shared by the
    // whole process, so the test sets the language itself.
    Settings::shared().setLanguage(AppLanguage::english);
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString logic = QStringLiteral("/Library/Application Support/Logic");
    // One target, one neighbour in the same checked folder, and one file outside it. The last must
    // survive the refused paths below, which would reach it if they were let through.
    makeFile(root.path() + logic + "/Pack/a.wav");
    makeFile(root.path() + logic + "/keep.wav");
    makeFile(root.path() + "/etc/passwd-copy");
    HelperOneShotRun daemon(platform::ToolRunner::system(), daemonOver(root.path()));

    // The request names the path without the temporary root, as a client of the installed daemon
    // would; the checks on disk have to add the root back.
    const auto removed = daemon.perform(Method::removeSystemItem, {logic + "/Pack"});
    EXPECT_TRUE(removed.succeeded()) << removed.text.value_or(QString()).toStdString();
    EXPECT_FALSE(QFileInfo::exists(root.path() + logic + "/Pack"));
    EXPECT_TRUE(QFileInfo::exists(root.path() + logic + "/keep.wav"));

    // Outside the checked folders, or not a clean path: refused, nothing touched.
    for (const QString& path : {QStringLiteral("/etc/passwd-copy"), logic + "/../../../etc/passwd-copy",
                                logic + "X", QStringLiteral("Library/Application Support/Logic"), logic + "/"}) {
        // With three steps up, Logic/../../../etc/passwd-copy resolves to /etc/passwd-copy
        // although its text begins inside the checked folder. "LogicX" shares the prefix without
        // being inside, the fourth path is relative, and the last has a trailing slash. The
        // refusal must repeat the path exactly as it was sent.
        const auto refused = daemon.perform(Method::removeSystemItem, {path});
        EXPECT_EQ(refused.status, Status::failed) << path.toStdString();
        EXPECT_EQ(refused.text, "Refused: an argument the operation does not allow: " + path);
    }
    EXPECT_TRUE(QFileInfo::exists(root.path() + "/etc/passwd-copy"));

    // A link on the way is never followed, even from a checked folder.
    makeFile(root.path() + "/elsewhere/Pack/b.wav");
    // By its text Logic/Linked/Pack lies in the checked folder, but on disk it is elsewhere/Pack.
    // Removal has to fail on the link itself, since a check of the path's text would accept it.
    ASSERT_TRUE(QFile::link(root.path() + "/elsewhere", root.path() + logic + "/Linked"));
    EXPECT_EQ(daemon.perform(Method::removeSystemItem, {logic + "/Linked/Pack"}).status, Status::failed);
    EXPECT_TRUE(QFileInfo::exists(root.path() + "/elsewhere/Pack/b.wav"));
}

TEST(HelperOneShotRunTest, PkexecsOwnEndingsAndAnAbsentDaemon)
{
    Settings::shared().setLanguage(AppLanguage::english);
    FakeToolRunner runner;
    // The program keeps its default, which the first recorded request shows to be /usr/bin/pkexec.
    // The daemon's path then travels as a leading argument.
    HelperOneShotRun::Launch launch;
    launch.leadingArguments = {QStringLiteral(ZELVIX_HELPER_DAEMON)};
    launch.daemon = QStringLiteral(ZELVIX_HELPER_DAEMON);
    HelperOneShotRun run(runner, launch);
    // Results are taken in the order queued, one for each perform below. pkexec itself exits with
    // 126 when the dialog is dismissed and 127 when authorization is not obtained, so neither
    // comes with an answer to parse.
    runner.enqueue(launch.program, FakeToolRunner::exited(126));
    runner.enqueue(launch.program, FakeToolRunner::exited(127));
    runner.enqueue(launch.program, FakeToolRunner::exited(0, R"({"id":1,"ok":false,"text":"Odmowa"})"));
    runner.enqueue(launch.program, FakeToolRunner::exited(0, "{\"id\":1,\"ok\":true}\n"));
    EXPECT_EQ(run.perform(Method::setBlockedAddresses, {"127.0.0.9"}).status, Status::cancelled);
    EXPECT_EQ(run.perform(Method::setBlockedAddresses, {"127.0.0.9"}).status, Status::notAuthorized);
    // The process exited with 0, yet the operation failed: "ok" in the answer decides. Its text is
    // passed on unchanged, and the missing newline at its end does no harm.
    EXPECT_EQ(run.perform(Method::blockHostName, {"a.com"}).text, QStringLiteral("Odmowa"));
    EXPECT_TRUE(run.perform(Method::unblockHostName, {"a.com"}).succeeded());
    const auto requests = runner.requests();
    // Four calls made four requests, so neither 126 nor 127 led to a second attempt.
    ASSERT_EQ(requests.size(), 4u);
    // pkexec is asked for the request's own action, with the request on standard input.
    EXPECT_EQ(requests[0].executable, QStringLiteral("/usr/bin/pkexec"));
    EXPECT_EQ(requests[0].arguments,
              (QStringList{QStringLiteral(ZELVIX_HELPER_DAEMON), QStringLiteral("com.zelvix.helper.block-hosts")}));
    // The request states that this client reads the failures' sentences.
    EXPECT_EQ(requests[0].standardInput,
              R"({"args":["127.0.0.9"],"id":1,"sel":"setBlockedAddresses:reply:","wire":2})"
              "\n");

    // The run above already has its launch, so a new one is built for the changed path. The
    // daemon's file is looked for first: the call ends with its own sentence and the runner's
    // count stays at 4.
    launch.daemon = QStringLiteral("/nonexistent/com.zelvix.helper");
    HelperOneShotRun absent(runner, launch);
    EXPECT_EQ(absent.perform(Method::removeSystemItem, {"/Library/Audio/Apple Loops"}).text,
              QStringLiteral("The helper daemon isn't installed."));
    EXPECT_EQ(runner.requests().size(), 4u);
}

TEST(HelperOneShotRunTest, AnInstalledDaemonOfAnEarlierReleaseIsAskedAgainInTheFirstForm)
{
    Settings::shared().setLanguage(AppLanguage::english);
    FakeToolRunner runner;
    HelperOneShotRun::Launch launch;
    launch.leadingArguments = {QStringLiteral(ZELVIX_HELPER_DAEMON)};
    launch.daemon = QStringLiteral(ZELVIX_HELPER_DAEMON);
    HelperOneShotRun run(runner, launch);
    // Built from the phrase table with the argument filled in, so the queued answer has the
    // wording that the client must recognise and turn into the interface language.
    const QByteArray refusal =
        GuardPhrases::text(GuardPhraseKind::helperArgumentRefused, {"a..com"}).toUtf8();
    // It takes no request that states a form of the answers: no answer, its status 65.
    runner.enqueue(launch.program, FakeToolRunner::exited(HelperOneShotRun::noRequestStatus));
    runner.enqueue(launch.program,
                   FakeToolRunner::exited(0, R"({"id":1,"ok":false,"text":")" + refusal + "\"}\n"));
    // This single call uses up both queued results: the status without an answer, then the
    // refusal.
    const auto refused = run.perform(Method::blockHostName, {"a..com"});
    EXPECT_EQ(refused.status, Status::failed);
    // Its Polish text read back once, and worded in the interface language.
    EXPECT_EQ(refused.text, QStringLiteral("Refused: an argument the operation does not allow: a..com"));
    const auto requests = runner.requests();
    // The two inputs differ in the "wire" key alone. The arguments are the same, so the second
    // attempt asks pkexec for the same action.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].standardInput, R"({"args":["a..com"],"id":1,"sel":"blockHostName:reply:","wire":2})"
                                         "\n");
    EXPECT_EQ(requests[1].standardInput, R"({"args":["a..com"],"id":1,"sel":"blockHostName:reply:"})"
                                         "\n");
    EXPECT_EQ(requests[1].arguments, requests[0].arguments);

    // An answer, or pkexec's own ending, is never asked again.
    runner.enqueue(launch.program, FakeToolRunner::exited(0, "{\"id\":1,\"ok\":true}\n"));
    // Two more calls bring the count from 2 to 4, one request each. Asking again hangs on
    // noRequestStatus, not on failure in general.
    runner.enqueue(launch.program, FakeToolRunner::exited(127));
    EXPECT_TRUE(run.perform(Method::unblockHostName, {"a.com"}).succeeded());
    EXPECT_EQ(run.perform(Method::unblockHostName, {"a.com"}).status, Status::notAuthorized);
    EXPECT_EQ(runner.requests().size(), 4u);
}
