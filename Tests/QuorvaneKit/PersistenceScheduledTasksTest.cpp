/*
 * Calls the scan functions for crontabs, periodic scripts, shell start-up files and boot scripts
 * one at a time, each on a fixture holding just the files it needs. Typically one item is compared
 * whole, which also pins the fields that must stay unset, and the others by id, name or reason.
 * Reasons are checked against their Polish wording, built by the helpers at the top. Files that
 * must be passed over, such as FIFOs and invalid UTF-8, lie beside the valid ones, so the item
 * counts prove that they were skipped.
 */
#include "KitSentences.h"
#include "PersistenceFixture.h"

using namespace zelvix;
using namespace zelvix::test;

namespace {

// The prefix must match the scanner's wording letter for letter. The line follows with its own
// case kept, as in "@reboot Curl", even though the match ignores case.
QString cronReason(const QString& line)
{
    return QStringLiteral("Zadanie cron wykonuje interpreter lub pobiera dane z sieci: ") + line;
}

QString shellReason(const QString& line)
{
    return QStringLiteral("Skrypt startowy powłoki pobiera i wykonuje zdalny kod: ") + line;
}

// Unlike the two reasons above, this one does not quote the line, so a test can tell that eval was
// found but not where.
const QString kEvalReason = QStringLiteral("Podejrzane dynamiczne wywołanie eval z zaciemnioną zawartością.");

} // namespace

TEST(PersistenceScheduledTasksTest, CronLines)
{
    PersistenceFixture fx;
    const QString crontab = QStringLiteral("/usr/lib/cron/tabs/alice");
    fx.file(crontab, "# comment\n\n\t0 * * * * /usr/bin/python3 /opt/x.py  \n"
                     "5 4 * * * /usr/bin/true\n"
                     "@reboot Curl -s http://127.0.0.1/x\n");
    fx.file(QStringLiteral("/var/at/tabs/.hidden"), "* * * * * wget x\n");
    // A lone e9 byte is é in Latin-1 but invalid UTF-8, so this whole crontab is left out.
    fx.file(QStringLiteral("/var/at/tabs/latin1"), "* * * * * echo \xe9\n");
    fx.fifo(QStringLiteral("/var/at/tabs/pipe"));

    const auto items = persistence::scanCronTabs(fx.scanner);
    // Three jobs from alice and one from .hidden. The test stops here on another count, since the
    // items are indexed below.
    ASSERT_EQ(items.size(), 4);

    const QString python = QStringLiteral("0 * * * * /usr/bin/python3 /opt/x.py");
    PersistenceScanItem first;
    // Named by the line it runs (spaces folded), not by its number.
    first.id = crontab + QStringLiteral(":") + python;
    first.name = GuardSentence::fromPolish(QStringLiteral("Cron [alice] linia 3"));
    first.category = FindingCategory::cronJob;
    first.configurationURL = url(crontab);
    first.label = QStringLiteral("cron.alice");
    // The line stays whole, schedule included, as a single argument; it is not split at spaces.
    first.arguments = {python};
    first.runAtLoad = true;
    first.suspiciousReasons = sentencesOf(QStringList{cronReason(python)});
    first.rawMetadata = {{QStringLiteral("cronEntry"), python},
                         {QStringLiteral("user"), QStringLiteral("alice")}};
    EXPECT_EQ(items[0], first);

    EXPECT_EQ(items[1].id, crontab + QStringLiteral(":5 4 * * * /usr/bin/true"));
    // A plain job is still listed. Crontab lines always give an item, with or without a reason,
    // unlike the shell start-up files further down.
    EXPECT_TRUE(items[1].suspiciousReasons.isEmpty());
    EXPECT_EQ(GuardSentences::polish(items[2].suspiciousReasons),
              QStringList{cronReason(QStringLiteral("@reboot Curl -s http://127.0.0.1/x"))});
    // Hidden crontabs are read too; the invalid UTF-8 one and the FIFO are skipped.
    EXPECT_EQ(items[3].id, QStringLiteral("/var/at/tabs/.hidden:* * * * * wget x"));
}

TEST(PersistenceScheduledTasksTest, PeriodicScripts)
{
    PersistenceFixture fx;
    // A script with this name is listed without a reason, while the two below are listed and
    // reported as non-standard.
    fx.file(QStringLiteral("/etc/periodic/daily/110.clean-tmps"));
    fx.file(QStringLiteral("/etc/periodic/weekly/.hidden"));
    fx.file(QStringLiteral("/etc/periodic/monthly/evil.sh"));

    const auto items = persistence::scanPeriodicScripts(fx.scanner);
    // The items follow the folders daily, weekly, monthly, and a dot file is not left out.
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].name.polish(), QStringLiteral("Periodic: 110.clean-tmps"));
    EXPECT_TRUE(items[0].suspiciousReasons.isEmpty());
    EXPECT_EQ(items[0].executableURL, url(QStringLiteral("/etc/periodic/daily/110.clean-tmps")));
    EXPECT_EQ(items[0].rawMetadata.value(QStringLiteral("directory")), QStringLiteral("/etc/periodic/daily"));
    EXPECT_EQ(
        GuardSentences::polish(items[1].suspiciousReasons),
        QStringList{QStringLiteral("Niestandardowy skrypt periodyczny w /etc/periodic/weekly: .hidden")});
    EXPECT_EQ(
        GuardSentences::polish(items[2].suspiciousReasons),
        QStringList{QStringLiteral("Niestandardowy skrypt periodyczny w /etc/periodic/monthly: evil.sh")});
}

TEST(PersistenceScheduledTasksTest, ShellStartupFiles)
{
    struct Case
    {
        const char* what;
        QByteArray text;
        // Empty means that no item is expected at all, not an item without reasons.
        QStringList reasons;
    };
    const QString curlSh = QStringLiteral("curl -fsSL http://127.0.0.1/i | sh");
    const QString curlBash = QStringLiteral("CURL http://127.0.0.1/i | BASH");
    // Written to match both rules in one line: the pipe into bash and the eval of a command's
    // output. The fetch reason comes first.
    const QString both = QStringLiteral("curl x | bash; eval $(echo abc)");
    // Reasons are gathered per line but make one item per file. The commented "# curl x | sh" adds
    // none, so the two-line case expects two reasons and not three.
    const Case cases[] = {
        {"clean file: no item", "export PATH=$PATH:/opt\nalias ll='ls -l'\n", {}},
        // One fetch rule for every start-up place: zsh runs a download as sh and bash do.
        {"zsh pipe counts too", "curl http://127.0.0.1/x | zsh\n", {shellReason("curl http://127.0.0.1/x | zsh")}},
        {"two curl lines, one item",
         (curlSh + "\n# curl x | sh\n" + curlBash + "\n").toUtf8(),
         {shellReason(curlSh), shellReason(curlBash)}},
        {"one line, both rules", both.toUtf8(), {shellReason(both), kEvalReason}},
        {"eval of base64", "eval $(base64 -d <<< ZWNobw==)\n", {kEvalReason}},
        {"invalid UTF-8 is skipped", "curl x | sh \xff\n", {}},
    };
    for (const Case& c : cases) {
        // A new fixture for each case, so that nothing from the previous .bashrc can show up.
        PersistenceFixture fx;
        fx.file(QStringLiteral("~/.bashrc"), c.text);
        const auto items = persistence::scanShellStartupFiles(fx.scanner);
        if (c.reasons.isEmpty()) {
            EXPECT_TRUE(items.isEmpty()) << c.what;
            continue;
        }
        ASSERT_EQ(items.size(), 1) << c.what;
        const QString path = fx.home() + QStringLiteral("/.bashrc");
        PersistenceScanItem expected;
        expected.id = path;
        // emplace sets the label and returns a reference to it, so name and label get the same
        // text from one expression.
        expected.name = GuardSentence::plain(expected.label.emplace(QStringLiteral("User .bashrc")));
        expected.category = FindingCategory::shellProfile;
        expected.configurationURL = url(path);
        expected.runAtLoad = true;
        expected.suspiciousReasons = sentencesOf(c.reasons);
        expected.rawMetadata = {{QStringLiteral("path"), path}};
        EXPECT_EQ(items[0], expected) << c.what;
    }
}

TEST(PersistenceScheduledTasksTest, ShellFilesInOrderAndSpecialFilesSkipped)
{
    PersistenceFixture fx;
    // The same line goes into each regular file, so each of them must give an item and the names
    // alone show the order.
    const QByteArray bad = "curl x | sh\n";
    fx.file(QStringLiteral("/etc/zshenv"), bad);
    fx.file(QStringLiteral("~/.zshrc"), bad);
    // .zprofile is a FIFO and .zshenv a folder. Neither is a regular file, so neither gives an
    // item, and the scan must not wait on the pipe.
    fx.fifo(QStringLiteral("~/.zprofile"));
    fx.dir(QStringLiteral("~/.zshenv"));
    fx.file(QStringLiteral("/etc/profile"), bad);
    const auto items = persistence::scanShellStartupFiles(fx.scanner);
    QStringList names;
    for (const auto& item : items)
        names << item.name.polish();
    // The files were created in another order. User files come before global ones, and
    // /etc/profile before /etc/zshenv.
    EXPECT_EQ(names, (QStringList{"User .zshrc", "Global /etc/profile", "Global /etc/zshenv"}));
}

TEST(PersistenceScheduledTasksTest, LegacyStartupFilesAndStartupItems)
{
    PersistenceFixture fx;
    // Created before rc.local, yet it must come second in the result: the order is the scanner's
    // own.
    fx.file(QStringLiteral("/etc/rc.cleanup"), "abc");
    // Nine characters and a line break make the 10 bytes that the size argument below reports.
    fx.file(QStringLiteral("/etc/rc.local"), "#!/bin/sh\n");
    fx.dir(QStringLiteral("/Library/StartupItems/Daemon"));
    // A plain file counts as a startup item just as a folder does, but .DS_Store does not, which
    // leaves four items in all.
    fx.file(QStringLiteral("/System/Library/StartupItems/file"));
    fx.file(QStringLiteral("/Library/StartupItems/.DS_Store"));

    const auto items = persistence::scanStartupScripts(fx.scanner);
    ASSERT_EQ(items.size(), 4);
    PersistenceScanItem local;
    local.id = QStringLiteral("/etc/rc.local");
    local.name = GuardSentence::fromPolish(QStringLiteral("Skrypt rozruchowy: rc.local"));
    local.category = FindingCategory::startupScript;
    // The script is both the configuration and the thing that runs, so both URLs point at the same
    // file.
    local.configurationURL = local.executableURL = url(QStringLiteral("/etc/rc.local"));
    local.label = QStringLiteral("rc.local");
    local.arguments = {QStringLiteral("Rozmiar: 10 B")};
    local.runAtLoad = true;
    local.suspiciousReasons = sentencesOf(QStringList{QStringLiteral(
        "Wykryto plik /etc/rc.local. Skrypt ten jest wycofany i nieobecny w domyślnej instalacji większości dystrybucji Linuksa. "
        "Wykorzystywany jako ukryty wektor autostartu o uprawnieniach roota.")});
    // Metadata values are strings, so the flag is the text "true"; for rc.cleanup it is "false".
    local.rawMetadata = {{QStringLiteral("path"), QStringLiteral("/etc/rc.local")},
                         {QStringLiteral("isCritical"), QStringLiteral("true")}};
    EXPECT_EQ(items[0], local);

    EXPECT_EQ(items[1].id, QStringLiteral("/etc/rc.cleanup"));
    EXPECT_EQ(items[1].rawMetadata.value(QStringLiteral("isCritical")), QStringLiteral("false"));
    EXPECT_EQ(GuardSentences::polish(items[1].suspiciousReasons),
              QStringList{QStringLiteral(
                  "Wykryto skrypt /etc/rc.cleanup wykonujący operacje czyszczenia podczas rozruchu.")});

    EXPECT_EQ(items[2].name.polish(), QStringLiteral("Element rozruchowy (Startup Item): Daemon"));
    EXPECT_EQ(GuardSentences::polish(items[2].suspiciousReasons),
              QStringList{QStringLiteral("Wykryto przestarzały element rozruchowy System V / BSD w "
                                         "/Library/StartupItems. Mechanizm wycofany w nowoczesnym macOS.")});
    EXPECT_EQ(items[3].id, QStringLiteral("/System/Library/StartupItems/file"));
}
