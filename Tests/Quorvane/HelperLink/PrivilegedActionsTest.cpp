#include "PrivilegedActions.h"
#include "LinuxScriptHost.h"
#include "Settings.h"
#include "fake/FakeToolRunner.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelvix;
using platform::FakeToolRunner;
using Kind = PrivilegedActionError::Kind;

namespace {

const QByteArray started = LinuxScriptHost::startedMarker;

/// "result: <text>" or "<kind>: <description>".
QString run(const QString& command, ScriptHost& host)
{
    try {
        return QStringLiteral("result: ") + PrivilegedActions::runElevatedShellCommand(command, host);
    } catch (const PrivilegedActionError& error) {
        const char* kind = error.kind() == Kind::userCancelled   ? "userCancelled"
                           : error.kind() == Kind::notAuthorized ? "notAuthorized"
                                                                 : "scriptFailed";
        return QString::fromLatin1(kind) + QStringLiteral(": ") + error.description();
    }
}

class PrivilegedActionsTest : public ::testing::Test
{
protected:
    void SetUp() override { Settings::shared().setLanguage(AppLanguage::english); }
};

} // namespace

TEST_F(PrivilegedActionsTest, CommandsReachTheShellIntactThroughTheScriptString)
{
    const QString commands[] = {
        QStringLiteral("echo \"hello\""),
        QStringLiteral("printf '%s' \\\"quoted\\\""),
        QStringLiteral("a\\\\b \\n c"),
        QStringLiteral("\"\\\"\\\\\""),
        QStringLiteral("cp 'Bob'\\''s Apps' x\nsecond line\ttab"),
    };
    for (const QString& command : commands) {
        const QString script = PrivilegedActions::elevatedShellScript(command);
        EXPECT_TRUE(script.startsWith(QStringLiteral("do shell script \"")));
        EXPECT_TRUE(script.endsWith(QStringLiteral("\" with administrator privileges")));
        // Every double quote of the command stands behind a backslash in the script.
        const QString body = script.mid(17, script.size() - 17 - 31);
        for (qsizetype i = 0; i < body.size(); ++i) {
            if (body[i] == QLatin1Char('"')) {
                EXPECT_EQ(body[i - 1], QLatin1Char('\\')) << qPrintable(script);
            }
        }
        EXPECT_EQ(LinuxScriptHost::elevatedShellCommand(script), command) << qPrintable(script);

        FakeToolRunner runner;
        LinuxScriptHost host(runner);
        runner.enqueue(LinuxScriptHost::pkexecPath, FakeToolRunner::exited(0, "", started));
        EXPECT_EQ(run(command, host), QStringLiteral("result: "));
        ASSERT_EQ(runner.requests().size(), 1u);
        const auto request = runner.requests().front();
        EXPECT_EQ(request.executable, QStringLiteral("/usr/bin/pkexec"));
        EXPECT_EQ(request.arguments.mid(0, 2),
                  (QStringList{QStringLiteral("/bin/sh"), QStringLiteral("-c")}));
        // The command is one argument of its own, never pasted into another string.
        EXPECT_EQ(request.arguments.last(), command);
    }
    EXPECT_EQ(PrivilegedActions::escapeForAppleScript(QStringLiteral("\\\"")), QStringLiteral("\\\\\\\""));
}

TEST_F(PrivilegedActionsTest, TheRootShellRunsTheCommandExactly)
{
    // What pkexec would start, run directly: the starter and then the command.
    FakeToolRunner unused;
    LinuxScriptHost host(unused);
    const QString command = QStringLiteral("printf '%s|%s' \"a\\\"b\" 'c\\d'; echo oops >&2; exit 3");
    const auto request = host.elevatedRequest(command);
    platform::ToolRequest direct;
    direct.executable = request.arguments.first();
    direct.arguments = request.arguments.mid(1);
    const auto result = platform::ToolRunner::system().run(direct);
    EXPECT_EQ(result.standardOutput, QByteArray("a\"b|c\\d"));
    EXPECT_EQ(result.standardError, started + "oops\n");
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(LinuxScriptHost::interpret(result), ScriptOutcome::failedWith(3, QStringLiteral("oops")));
}

TEST_F(PrivilegedActionsTest, ExitCodesMapToTheScriptErrors)
{
    const struct
    {
        const char* what;
        platform::ToolResult result;
        const char* expected;
    } cases[] = {
        {"prompt dismissed",
         FakeToolRunner::exited(126, "", "Error executing command as another user: Request dismissed\n"),
         "userCancelled: Authorization was cancelled."},
        {"not authorised",
         FakeToolRunner::exited(127, "", "Error executing command as another user: Not authorized\n"),
         "notAuthorized: Not authorized — enable Automation access for Zelvix in System Settings."},
        {"command not found", FakeToolRunner::exited(127, "", started + "sh: 1: frobnicate: not found\n"),
         "scriptFailed: sh: 1: frobnicate: not found"},
        {"command not executable",
         FakeToolRunner::exited(126, "", started + "sh: 1: ./x: Permission denied\n"),
         "scriptFailed: sh: 1: ./x: Permission denied"},
        {"command failed quietly", FakeToolRunner::exited(1, "", started),
         "scriptFailed: The command exited with a non-zero status."},
        {"command succeeded", FakeToolRunner::exited(0, "line one\nline two\n", started),
         "result: line one\nline two"},
        {"pkexec misused", FakeToolRunner::exited(1, "", "pkexec: bad option\n"),
         "scriptFailed: pkexec: bad option"},
        {"pkexec missing", FakeToolRunner::notLaunched(QStringLiteral("No such file or directory")),
         "scriptFailed: No such file or directory"},
    };
    for (const auto& c : cases) {
        FakeToolRunner runner;
        runner.enqueue(LinuxScriptHost::pkexecPath, c.result);
        LinuxScriptHost host(runner);
        EXPECT_EQ(run(QStringLiteral("true"), host), QString::fromUtf8(c.expected)) << c.what;
    }
}

TEST_F(PrivilegedActionsTest, ARealPkexecStandInKeepsItsFailuresApartFromTheCommands)
{
    QTemporaryDir folder;
    const auto standIn = [&](const QString& name, const QByteArray& body) {
        const QString path = folder.path() + QLatin1Char('/') + name;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("#!/bin/sh\n" + body + '\n');
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    };
    // Authorised: runs the program with its arguments, as pkexec does after the prompt.
    LinuxScriptHost granted(platform::ToolRunner::system(),
                            standIn(QStringLiteral("granted"), "exec \"$@\""));
    LinuxScriptHost dismissed(platform::ToolRunner::system(),
                              standIn(QStringLiteral("dismissed"), "exit 126"));
    LinuxScriptHost refused(platform::ToolRunner::system(), standIn(QStringLiteral("refused"), "exit 127"));

    EXPECT_EQ(run(QStringLiteral("echo \"it's \\\"root\\\"\""), granted),
              QStringLiteral("result: it's \"root\""));
    EXPECT_TRUE(
        run(QStringLiteral("zelvix-no-such-command"), granted).startsWith(QStringLiteral("scriptFailed: ")));
    EXPECT_TRUE(run(QStringLiteral("exit 126"), granted).startsWith(QStringLiteral("scriptFailed: ")));
    EXPECT_EQ(run(QStringLiteral("true"), dismissed),
              QStringLiteral("userCancelled: Authorization was cancelled."));
    EXPECT_TRUE(run(QStringLiteral("true"), refused).startsWith(QStringLiteral("notAuthorized: ")));
}

TEST_F(PrivilegedActionsTest, OtherScriptsCannotBeBuilt)
{
    FakeToolRunner runner;
    LinuxScriptHost host(runner);
    const QString sources[] = {
        QStringLiteral("tell application \"Finder\" to empty the trash"),
        QStringLiteral("do shell script \"ls\""),
        QStringLiteral("do shell script \"a\\q\" with administrator privileges"),
        QStringLiteral("do shell script \"unterminated with administrator privileges"),
        QStringLiteral("do shell script \"ls\" with administrator privileges and more"),
    };
    for (const QString& source : sources) {
        try {
            PrivilegedActions::runAppleScript(source, host);
            ADD_FAILURE() << qPrintable(source);
        } catch (const PrivilegedActionError& error) {
            EXPECT_EQ(error.kind(), Kind::scriptFailed);
            EXPECT_EQ(error.description(), QStringLiteral("Couldn't build the authorization script."));
        }
    }
    EXPECT_TRUE(runner.requests().empty());
}

TEST_F(PrivilegedActionsTest, TheApplicationsScriptHostBuildsNoRootShellAtAll)
{
    // Were one built, it would run here for real (the tests run as root, where pkexec asks
    // nobody): the daemon's removal, and commands built from data, alike.
    for (const char* command : {"true", "rm -rf '/Library/Application Support/Logic'",
                                "printf '%s\\n' 'table inet zelvix' | /usr/sbin/nft -f -",
                                "systemctl disable --now 'com.zelvix.helper.socket'", "mdutil -E '/'"})
        EXPECT_EQ(run(QString::fromUtf8(command), ScriptHost::system()),
                  QStringLiteral("scriptFailed: Couldn't build the authorization script."))
            << command;
}
