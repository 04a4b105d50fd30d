/*
 * Checks how the manager turns a reset request into one command line and the tool's result into a
 * Polish sentence. Two table tests queue a result in a fake runner, make one call and compare the
 * outcome with the recorded command. A third test runs a real shell script through the system
 * runner, and the last expects settings panes to be refused without any command. Table cases build
 * their own fixture and runner, so recorded commands never carry over from one case to the next.
 */
#include "TCCPermissionManager.h"
#include "AuditorFixture.h"
#include "fake/FakeToolRunner.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace zelvix {
namespace {

using platform::FakeToolRunner;
using test::AuditorFixture;
using enum TCCPermissionCategory;

// The mapped path serves twice: as the key under which a result is queued and as the expected
// first word of the command line.
struct Machine : AuditorFixture
{
    QString tool() const { return paths().map(TCCPermissionManager::tccutilPath); }
};

TEST(TCCPermissionManager, ResetsOneServiceWithTheToolsArgumentsAndMessages)
{
    struct Case
    {
        const char* name;
        TCCPermissionCategory service;
        // No value means every program, so the tool gets no third argument. A blank string is
        // different: it is refused and nothing runs.
        std::optional<QString> identifier;
        platform::ToolResult result;
        QStringList arguments; // empty: the tool must not run
        bool success;
        QString message;
    };
    // Trimming applies to the argument, not to the sentence: "  com.example.app \n" is passed as
    // "com.example.app", while the message keeps the spaces and the line break. The " --all" case
    // shows that the check for a leading dash comes after trimming. Tool output is trimmed too,
    // and when it is empty or not valid UTF-8 the sentence ends right after the code, with its
    // trailing space. A tool that could not start counts as code -1 with the start error as
    // detail.
    const Case cases[] = {
        {"every program",
         camera,
         std::nullopt,
         FakeToolRunner::exited(0),
         {"reset", "Camera"},
         true,
         "Pomyślnie zresetowano uprawnienie Dostęp do kamery dla wszystkich programów."},
        {"full disk access",
         fullDiskAccess,
         "com.example.app",
         FakeToolRunner::exited(0),
         {"reset", "SystemPolicyAllFiles", "com.example.app"},
         true,
         "Pomyślnie zresetowano uprawnienie Pełny dostęp do dysku (FDA) dla com.example.app."},
        {"spaces around",
         microphone,
         "  com.example.app \n",
         FakeToolRunner::exited(0),
         {"reset", "Microphone", "com.example.app"},
         true,
         "Pomyślnie zresetowano uprawnienie Dostęp do mikrofonu dla   com.example.app \n."},
        {"tool says why",
         camera,
         "com.example.app",
         FakeToolRunner::exited(1, "  tccutil: No such bundle\n"),
         {"reset", "Camera", "com.example.app"},
         false,
         "Nie udało się zresetować uprawnienia Dostęp do kamery. Kod błędu: 1. tccutil: No such bundle"},
        {"tool silent",
         camera,
         std::nullopt,
         FakeToolRunner::exited(1),
         {"reset", "Camera"},
         false,
         "Nie udało się zresetować uprawnienia Dostęp do kamery. Kod błędu: 1. "},
        {"tool not valid UTF-8",
         camera,
         std::nullopt,
         FakeToolRunner::exited(2, "\xff\xfe"),
         {"reset", "Camera"},
         false,
         "Nie udało się zresetować uprawnienia Dostęp do kamery. Kod błędu: 2. "},
        {"tool absent",
         camera,
         std::nullopt,
         FakeToolRunner::notLaunched("No such file or directory"),
         {"reset", "Camera"},
         false,
         "Nie udało się zresetować uprawnienia Dostęp do kamery. Kod błędu: -1. No such file or directory"},
        {"blank identifier",
         camera,
         " \t\n",
         FakeToolRunner::exited(0),
         {},
         false,
         "Nie podano identyfikatora aplikacji do zresetowania."},
        {"identifier read as an option",
         camera,
         " --all",
         FakeToolRunner::exited(0),
         {},
         false,
         "Nie podano identyfikatora aplikacji do zresetowania."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Machine machine;
        FakeToolRunner runner;
        // Refused cases queue exit code 0 as well, so a manager that ran the tool by mistake would
        // report success and fail the checks below.
        runner.enqueue(machine.tool(), c.result);
        const auto outcome =
            TCCPermissionManager(machine.paths(), runner).resetPermission(c.service, c.identifier);
        EXPECT_EQ(outcome.success, c.success);
        EXPECT_EQ(outcome.message(), c.message);
        const auto commands = runner.commandLines();
        if (c.arguments.isEmpty()) {
            EXPECT_TRUE(commands.empty());
        } else {
            // Must be fatal, because the next lines index the first command and the first request.
            ASSERT_EQ(commands.size(), 1u);
            EXPECT_EQ(commands[0], QStringList{machine.tool()} + c.arguments);
            // Standard error has to be joined to the output, since the failure message takes its
            // detail from there.
            EXPECT_TRUE(runner.requests()[0].mergeOutput);
        }
    }
}

// Unlike the single reset, the message here uses the trimmed identifier, and a failure gives only
// the code: exit 3 with "denied" yields "Kod: 3." and drops the text.
TEST(TCCPermissionManager, ResetsEveryGrantOfOneApplication)
{
    struct Case
    {
        const char* name;
        QString identifier;
        platform::ToolResult result;
        // Kept apart from success because a tool that fails or cannot start has still been asked
        // for once, whereas a refused identifier leaves no command.
        bool runs;
        bool success;
        QString message;
    };
    const Case cases[] = {
        {"success", " com.example.app ", FakeToolRunner::exited(0), true, true,
         "Pomyślnie zresetowano wszystkie uprawnienia TCC dla aplikacji: com.example.app."},
        {"failure leaves the output out", "com.example.app", FakeToolRunner::exited(3, "denied"), true, false,
         "Błąd podczas resetowania uprawnień dla com.example.app. Kod: 3."},
        {"tool absent", "com.example.app", FakeToolRunner::notLaunched("No such file or directory"), true,
         false, "Błąd podczas resetowania uprawnień dla com.example.app. Kod: -1."},
        {"empty", "", FakeToolRunner::exited(0), false, false,
         "Nie podano identyfikatora aplikacji do zresetowania."},
        {"blank", " \n ", FakeToolRunner::exited(0), false, false,
         "Nie podano identyfikatora aplikacji do zresetowania."},
        {"option", "-h", FakeToolRunner::exited(0), false, false,
         "Nie podano identyfikatora aplikacji do zresetowania."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Machine machine;
        FakeToolRunner runner;
        runner.enqueue(machine.tool(), c.result);
        const auto outcome = TCCPermissionManager(machine.paths(), runner).resetAllPermissions(c.identifier);
        EXPECT_EQ(outcome.success, c.success);
        EXPECT_EQ(outcome.message(), c.message);
        const auto commands = runner.commandLines();
        ASSERT_EQ(commands.size(), c.runs ? 1u : 0u);
        if (c.runs) {
            // The extra parentheses are needed: the preprocessor would otherwise split the braced
            // list at its commas into further macro arguments.
            EXPECT_EQ(commands[0], (QStringList{machine.tool(), "reset", "All", "com.example.app"}));
        }
    }
}

// The real runner against a script at the mapped tool path: its exit status and its joined
// output reach the message; the tool missing gives code -1 with the start error.
TEST(TCCPermissionManager, RunsTheToolAtItsMappedPath)
{
    Machine machine;
    const TCCPermissionManager manager(machine.paths(), platform::ToolRunner::system());
    // The script does not exist yet, so this call covers the start failure. The same manager
    // succeeds later, which shows that a missing tool is not remembered.
    auto outcome = manager.resetPermission(camera, "com.example.app");
    EXPECT_FALSE(outcome.success);
    EXPECT_TRUE(outcome.message().startsWith(
        "Nie udało się zresetować uprawnienia Dostęp do kamery. Kod błędu: -1. "))
        << outcome.message().toStdString();
    // Only the length is compared, as the wording of the start error comes from the system; the
    // test just requires some text after the prefix.
    EXPECT_GT(outcome.message().size(),
              QString("Nie udało się zresetować uprawnienia Dostęp do kamery. Kod błędu: -1. ").size());

    // The script echoes its arguments, writes one line to standard error, and exits 0 only if the
    // third argument is "ok". For "reset Microphone bad" the third is "bad", so it exits 4.
    machine.writeSystem(
        TCCPermissionManager::tccutilPath,
        "#!/bin/sh\necho \"out $*\"\necho 'err line' >&2\n[ \"$3\" = ok ] && exit 0\nexit 4\n");
    // Without the execute bit the script could not be started as a program.
    ASSERT_EQ(::chmod(QFile::encodeName(machine.tool()).constData(), 0755), 0);
    outcome = manager.resetPermission(microphone, "bad");
    EXPECT_FALSE(outcome.success);
    // The line break between the two streams stays, while the one at the end of the output is
    // trimmed.
    EXPECT_EQ(outcome.message(),
              "Nie udało się zresetować uprawnienia Dostęp do mikrofonu. Kod błędu: 4. out "
              "reset Microphone bad\nerr line");
    // Kept as the kit's sentence, the tool's output a plain value of it.
    EXPECT_EQ(outcome.sentence, GuardSentence::of(GuardPhraseKind::resetFailed,
                                                  {TCCPermissionCategories::displayName(microphone), "4",
                                                   "out reset Microphone bad\nerr line"}));
    outcome = manager.resetPermission(microphone, "ok");
    EXPECT_TRUE(outcome.success) << outcome.message().toStdString();
    // Here the arguments are "reset All bad", so the identifier is again third and the script
    // exits 4.
    EXPECT_EQ(manager.resetAllPermissions("bad").message(),
              "Błąd podczas resetowania uprawnień dla bad. Kod: 4.");
}

// Opening a pane must report false for each category and must not fall back to running a command.
TEST(TCCPermissionManager, SettingsPanesOpenNothingHere)
{
    Machine machine;
    FakeToolRunner runner;
    const TCCPermissionManager manager(machine.paths(), runner);
    for (TCCPermissionCategory service : TCCPermissionCategories::allCases)
        EXPECT_FALSE(manager.openSystemSettings(service));
    EXPECT_FALSE(manager.openFullDiskAccessSettings());
    EXPECT_TRUE(runner.commandLines().empty());
}

} // namespace
} // namespace zelvix
