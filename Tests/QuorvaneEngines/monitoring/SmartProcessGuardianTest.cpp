/*
 * Checks the rules that decide whether a process may be soft reset, and the cache that remembers
 * whether a process is listening on a port. Name matching feeds the protected-process check, a
 * walk up the parent chain finds terminals, and isSafeToSoftReset refuses when either of them
 * objects. Processes come from a fake table that counts path lookups, and the cache tests use a
 * hand-moved clock, so lookup counts and expiry times can be checked exactly.
 */
#include "monitoring/SmartProcessGuardian.h"
#include "monitoring/ListeningPortCache.h"
#include "MonitoringFakes.h"
#include "monitoring/TerminalAncestry.h"
#include "fake/FakeProcessTable.h"

#include <QSet>

#include <gtest/gtest.h>

namespace zelvix {
namespace {

using namespace std::chrono_literals;
using G = SmartProcessGuardian;

TEST(SmartProcessGuardianTest, PatternListsAreFixed)
{
    const QStringList& patterns = G::builtInProtectedPatterns();
    EXPECT_EQ(patterns.size(), 87);
    // A set drops repeats, so equal sizes prove that no entry occurs twice.
    EXPECT_EQ(QSet<QString>(patterns.begin(), patterns.end()).size(), 87) << "all distinct";
    EXPECT_EQ(patterns.first(), QStringLiteral("claude"));
    EXPECT_EQ(patterns.last(), QStringLiteral("tabnine"));
    EXPECT_EQ(patterns.indexOf(QStringLiteral("go")), 34);
    for (const QString& pattern : patterns)
        EXPECT_EQ(pattern, pattern.toLower().trimmed()) << "matched as written";
    EXPECT_EQ(G::terminalProcessPatterns().size(), 10);
    EXPECT_EQ(G::terminalProcessPatterns().last(), QStringLiteral("tabby"));
}

TEST(SmartProcessGuardianTest, PatternMatching)
{
    struct Case
    {
        const char* name;
        const char* pattern;
        bool matches;
    };
    // The short patterns need a separator or the end of the name on both sides: "go" fits go-build
    // and x/go:1 but not cargo, and "npm" does not fit npmx. The four-letter "lima" and "brew"
    // match even inside a longer word. The underscore in tool_go counts as a separator, which a
    // regular expression's word boundary would not allow. A blank pattern must match nothing,
    // since an empty string is contained in every name.
    const Case cases[] = {
        {"node", "", false},
        {"node", " \n\t", false},
        {"node", "  Node  ", true},
        {"go-build", "go", true},
        {"tool_go", "go", true},
        {"x/go:1", "go", true},
        {"cargo", "go", false},
        {"Google Chrome", "go", false},
        {"climate", "lima", true},
        {"homebrew-update", "brew", true},
        {"ClaudeHelper", "claude", true},
        {"python3.11", "python", true},
        {"my-npm", "npm", true},
        {"npmx", "npm", false},
        {"go", "go", true},
        {"a.go.b", "go", true},
        {"GO", "go", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(G::matchesPattern(QString::fromUtf8(c.name), QString::fromUtf8(c.pattern)), c.matches)
            << c.name << " / " << c.pattern;
}

TEST(SmartProcessGuardianTest, ProtectedProcessesIncludeTheUsersPatternsAndTheDesktopSession)
{
    EXPECT_TRUE(G::isProtectedDeveloperProcess(QStringLiteral("ollama"), {}));
    EXPECT_FALSE(G::isProtectedDeveloperProcess(QStringLiteral("Spotify"), {}));
    // The user's entry is trimmed and compared without regard to case, so " spotify " protects
    // Spotify, which the built-in list leaves alone.
    EXPECT_TRUE(G::isProtectedDeveloperProcess(QStringLiteral("Spotify"), {QStringLiteral(" spotify ")}));
    for (const char* name : {"gnome-shell", "kwin_wayland", "Xorg", "Xwayland", "dbus-broker", "wireplumber",
                             "pulseaudio", "systemd", "mutter", "weston", "sway"})
        EXPECT_TRUE(G::isProtectedDeveloperProcess(QString::fromUtf8(name), {})) << name;
}

TEST(SmartProcessGuardianTest, TerminalChildren)
{
    platform::FakeProcessTable table;
    table.records = std::vector{platform::FakeProcessTable::record(500, QStringLiteral("iTerm2"), 1),
                                platform::FakeProcessTable::record(600, QStringLiteral("zsh"), 500),
                                platform::FakeProcessTable::record(700, QStringLiteral("make"), 600),
                                platform::FakeProcessTable::record(800, QStringLiteral("Finder"), 1)};
    table.paths.insert(500, QStringLiteral("/Applications/iTerm.app/Contents/MacOS/iTerm2"));
    table.paths.insert(600, QStringLiteral("/bin/zsh"));
    table.paths.insert(800, QStringLiteral("/System/Library/CoreServices/Finder.app/Contents/MacOS/Finder"));

    // The argument is the parent's pid, and that parent is tested along with its ancestors: 500 is
    // a terminal itself, 600 reaches one a step higher, and 800 leads only to pid 1.
    EXPECT_FALSE(G::isTerminalChild(0, table));
    EXPECT_FALSE(G::isTerminalChild(1, table));
    EXPECT_EQ(table.pathLookups, 0) << "0 and 1 never ask the kernel";
    EXPECT_TRUE(G::isTerminalChild(500, table));
    EXPECT_TRUE(G::isTerminalChild(600, table)) << "a command typed into the terminal's shell";
    EXPECT_FALSE(G::isTerminalChild(800, table));
    EXPECT_FALSE(G::isTerminalChild(4242, table)) << "an ended parent";

    EXPECT_FALSE(G::isSafeToSoftReset(700, QStringLiteral("Slack"), 600, true, {}, table));
    // The one accepted call. The refusals around it each bring in an obstacle: a terminal above
    // the parent, a false flag, pid 1, a built-in pattern or a user pattern.
    EXPECT_TRUE(G::isSafeToSoftReset(900, QStringLiteral("Slack"), 800, true, {}, table));
    EXPECT_FALSE(G::isSafeToSoftReset(900, QStringLiteral("Slack"), 800, false, {}, table));
    EXPECT_FALSE(G::isSafeToSoftReset(1, QStringLiteral("Slack"), 0, true, {}, table));
    EXPECT_FALSE(G::isSafeToSoftReset(900, QStringLiteral("docker"), 800, true, {}, table));
    EXPECT_FALSE(
        G::isSafeToSoftReset(900, QStringLiteral("Slack"), 800, true, {QStringLiteral("slack")}, table));
    EXPECT_FALSE(G::queryProcessExecutablePath(0, table));
}

TEST(SmartProcessGuardianTest, OneAncestryReadsEachAncestorOnce)
{
    // launcher(1) <- terminal(500) <- shell(600) <- make(700) <- compilers 710, 711;
    // launcher <- session(800) <- app(810).
    platform::FakeProcessTable table;
    table.records = std::vector{platform::FakeProcessTable::record(500, QStringLiteral("kitty"), 1),
                                platform::FakeProcessTable::record(600, QStringLiteral("bash"), 500),
                                platform::FakeProcessTable::record(700, QStringLiteral("make"), 600),
                                platform::FakeProcessTable::record(710, QStringLiteral("cc1"), 700),
                                platform::FakeProcessTable::record(711, QStringLiteral("cc1"), 700),
                                platform::FakeProcessTable::record(800, QStringLiteral("systemd"), 1),
                                platform::FakeProcessTable::record(810, QStringLiteral("app"), 800)};
    table.paths.insert(500, QStringLiteral("/usr/bin/kitty"));
    table.paths.insert(600, QStringLiteral("/usr/bin/bash"));
    table.paths.insert(700, QStringLiteral("/usr/bin/make"));
    table.paths.insert(800, QStringLiteral("/usr/lib/systemd/systemd"));

    TerminalAncestry ancestry(table);
    // 710 costs four lookups (710, 700, 600, 500), 711 one more before it meets the known 700, 810
    // two with 800, and 4242 one, which makes 8. The pids 1 and 0 need none.
    const qint32 parents[] = {710, 711, 700, 810, 800, 4242, 1, 0};
    for (qint32 parent : parents)
        EXPECT_EQ(ancestry.isTerminalChild(parent), G::isTerminalChild(parent, table)) << parent;

    // The comparison above also raised this counter, and the first ancestry already knows its
    // answers, so both start anew.
    table.pathLookups = 0;
    TerminalAncestry fresh(table);
    for (qint32 parent : parents)
        fresh.isTerminalChild(parent);
    EXPECT_EQ(table.pathLookups, 8) << "710, 700, 600, 500, 711, 810, 800 and the ended 4242, once each";
}

TEST(ListeningPortCacheTest, AnswersAreReusedForEightSeconds)
{
    test::FixedSockets reader;
    test::ManualClock clock;
    ListeningPortCache cache(reader, clock);
    reader.listening = true;
    // Pid 1 is answered without asking the reader, which would have said yes.
    EXPECT_FALSE(cache.isListening(1));
    EXPECT_EQ(reader.queries, 0);
    EXPECT_TRUE(cache.isListening(321));
    // One millisecond short of eight seconds the old answer still stands although the reader has
    // changed; at exactly 8000 ms the reader is asked again.
    clock.advance(7999ms);
    reader.listening = false;
    EXPECT_TRUE(cache.isListening(321));
    EXPECT_EQ(reader.queries, 1);
    clock.advance(1ms);
    EXPECT_FALSE(cache.isListening(321));
    EXPECT_EQ(reader.queries, 2);

    reader.listening.reset(); // the tool cannot start
    EXPECT_FALSE(cache.isListening(322));
    // The failed query is reported as not listening but is not stored, so the one entry is pid
    // 321.
    EXPECT_EQ(cache.size(), 1) << "nothing cached";
}

TEST(ListeningPortCacheTest, GrowingPastAHundredDropsStaleAnswers)
{
    test::FixedSockets reader;
    test::ManualClock clock;
    ListeningPortCache cache(reader, clock);
    for (qint32 pid = 1000; pid < 1060; ++pid)
        cache.isListening(pid);
    // The first 60 answers are now stale, yet they stay as long as the count does not pass 100.
    clock.advance(8s);
    for (qint32 pid = 2000; pid < 2040; ++pid)
        cache.isListening(pid);
    EXPECT_EQ(cache.size(), 100);
    cache.isListening(3000);
    // The 101st pid triggers the clean-up: the 60 stale entries go, and the 40 fresh ones plus pid
    // 3000 remain.
    EXPECT_EQ(cache.size(), 41);
}

} // namespace
} // namespace zelvix
