/*
 * Follows a quarantined download from its extended attribute to a finding. The auditor splits the
 * attribute into fields, looks up its fourth field in the events database for the origin, asks for
 * the signature and rates the entry; suspicious items then become findings. The fixture uses real
 * extended attributes and a real SQLite database below a temporary home, with signature reports
 * kept in memory. A volume may not support user attributes, so tests that need them try one mark
 * first and skip if it fails.
 */
#include "QuarantineAuditor.h"
#include "AuditorFixture.h"
#include "ExtendedAttributes.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>

namespace zelvix {
namespace {

using test::AuditorFixture;

TEST(QuarantineAuditor, ParsesTheAttributesFields)
{
    struct Case
    {
        const char* text;
        std::optional<QString> flags;
        std::optional<qint64> seconds;
        std::optional<QString> agent;
        std::optional<QString> uuid;
    };
    // Fewer than three fields parse to nothing, while a missing fourth leaves only the uuid unset.
    // Empty fields stay empty strings, and a fifth is ignored. The time is hexadecimal seconds:
    // `zz` gives no date, ffffffff is the largest value accepted and 100000000 is one too many,
    // while a leading plus is allowed, so `+1a` is 26. A bad time does not spoil the other fields.
    const Case cases[] = {
        {"0083;5f3a1b2c;Safari;A1B2-C3", "0083", 0x5f3a1b2c, "Safari", "A1B2-C3"},
        {"0083;5F3A1B2C;Safari", "0083", 0x5f3a1b2c, "Safari", std::nullopt},
        {"0083;5f3a1b2c", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {";;;", "", std::nullopt, "", ""},
        {"01;zz;Chrome;id;extra", "01", std::nullopt, "Chrome", "id"},
        {"01;100000000;Chrome;id", "01", std::nullopt, "Chrome", "id"},
        {"01;ffffffff;Chrome;id", "01", 0xffffffffll, "Chrome", "id"},
        {"01;+1a;;id", "01", 26, "", "id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ParsedQuarantineAttribute parsed =
            QuarantineAuditor::parseQuarantineString(QString::fromLatin1(c.text));
        EXPECT_EQ(parsed.flags, c.flags);
        EXPECT_EQ(parsed.date.has_value(), c.seconds.has_value());
        // Both are tested because the expectation above does not stop the test, and reading an
        // empty optional would be undefined.
        if (parsed.date && c.seconds) {
            EXPECT_EQ(parsed.date->toSecsSinceEpoch(), *c.seconds);
        }
        EXPECT_EQ(parsed.agent, c.agent);
        EXPECT_EQ(parsed.uuid, c.uuid);
    }
}

/// A downloads folder of marked entries, the events database and a table of signatures.
class QuarantineMachine
{
public:
    // The folder exists from the start, so a test can mark or audit it before any file has been
    // written.
    QuarantineMachine() { QDir().mkpath(downloads()); }

    QString downloads() const { return machine.home() + "/Downloads"; }

    /// False when the file system keeps no user attributes.
    bool mark(const QString& path, const QByteArray& attribute)
    {
        return platform::ExtendedAttributes::write(path, QuarantineAuditor::attributeName, attribute);
    }
    // The mode is set explicitly after writing, so the umask has no say in which permission bits
    // the auditor sees.
    QString file(const QString& name, mode_t mode = 0644)
    {
        const QString path = machine.writeHome("Downloads/" + name, "x");
        ::chmod(QFile::encodeName(path).constData(), mode);
        return path;
    }
    // The path must be spelled as the auditor will ask for it, since the reports are looked up by
    // exact string.
    void sign(const QString& path, CodeSignStatus status, bool notarized = false,
              std::optional<QString> cdHash = std::nullopt)
    {
        CodeSigningReport report;
        report.status = status;
        report.isNotarized = notarized;
        report.cdHash = std::move(cdHash);
        reports->insert(path, report);
    }
    SignatureLookup signatures() const
    {
        // The lambda shares ownership of the table, so reports added after an auditor was made are
        // still seen, and the lookup stays valid on its own. A path without a report counts as
        // unsigned.
        return [table = reports](const QString& path) {
            return table->value(path, CodeSigningReport::unsignedDefault());
        };
    }
    /// Writes the events database with the given statements.
    void writeEvents(const QByteArray& sql)
    {
        const QString path = machine.home() + "/" + QuarantineAuditor::eventsDatabase;
        QDir().mkpath(QFileInfo(path).path());
        sqlite3* database = nullptr;
        // A fatal assertion leaves only this helper, not the calling test, which goes on with
        // whatever was written.
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &database), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(database, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(database);
    }
    QuarantineAuditor auditor() const { return QuarantineAuditor(machine.paths(), signatures()); }

    AuditorFixture machine;
    std::shared_ptr<QHash<QString, CodeSigningReport>> reports =
        std::make_shared<QHash<QString, CodeSigningReport>>();
};

// The rows inserted below name no columns, so their values must follow this order: identifier,
// time, agent, data URL, origin URL, sender.
const QByteArray kEventsTable =
    "CREATE TABLE LSQuarantineEvent (LSQuarantineEventIdentifier TEXT, LSQuarantineTimeStamp REAL, "
    "LSQuarantineAgentName TEXT, LSQuarantineDataURLString TEXT, LSQuarantineOriginURLString TEXT, "
    "LSQuarantineSenderName TEXT);";

TEST(QuarantineAuditor, JudgesMarkedEntriesBySignatureAndOrigin)
{
    QuarantineMachine host;
    if (!host.mark(host.file("probe"), "x"))
        GTEST_SKIP() << "the build volume keeps no user extended attributes";
    // The probe carries a mark itself and would otherwise appear among the audited items.
    QFile::remove(host.downloads() + "/probe");
    // The risky hosts come from the auditor's own list (a link shortener first, a file host
    // last), so the fixture names no outside host itself; the rows are only read, never fetched.
    const QString shortener = QuarantineAuditor::highRiskOrigins().first();
    const QString fileHost = QuarantineAuditor::highRiskOrigins().last();
    // Each row has a purpose. E-BROKEN spells the risky host in capitals, so matching must ignore
    // case. E-TWO has two risky hosts in one URL and no data URL. E-SENDER supplies a sender for
    // an attribute that names no agent. The last row has no identifier, so no entry can refer to
    // it, and reading it must do no harm.
    host.writeEvents(
        kEventsTable +
        "INSERT INTO LSQuarantineEvent VALUES ('E-BROKEN', 0, 'x', 'https://127.0.0.1/broken', "
        "'https://" + shortener.toUpper().toUtf8() + "/abc', 'Mail');"
        "INSERT INTO LSQuarantineEvent VALUES ('E-TWO', 0, 'x', NULL, "
        "'https://" + shortener.toUtf8() + "/r?to=" + fileHost.toUtf8() + "/file', NULL);"
        "INSERT INTO LSQuarantineEvent VALUES ('E-SENDER', 0, 'x', 'https://127.0.0.1/a', 'https://127.0.0.2/a', "
        "'Messages');"
        "INSERT INTO LSQuarantineEvent VALUES (NULL, 0, 'x', 'n', 'n', 'n');");

    struct Entry
    {
        const char* name;
        CodeSignStatus status;
        bool notarized;
        const char* attribute;
    };
    const Entry entries[] = {
        {"Tool.app", CodeSignStatus::developerIDNotarized, true, "0083;5f3a1b2c;Safari;E-NONE"},
        {"Unnotarized.app", CodeSignStatus::developerIDUnnotarized, false, "0083;5f3a1b2c;Safari"},
        {"image.dmg", CodeSignStatus::developerIDNotarized, false, "0083"},
        {"archive.zip", CodeSignStatus::unsigned_, false, "0083;;;E-SENDER"},
        {"broken.pkg", CodeSignStatus::invalidSignature, false, "0083;5f3a1b2c;Safari;E-BROKEN"},
        {"double.sh", CodeSignStatus::adHoc, false, "0083;5f3a1b2c;Chrome;E-TWO"},
    };
    for (const Entry& entry : entries) {
        // App bundles are folders and the rest are files; the comma expression creates the folder
        // and then yields its path. Comparing with a QByteArray compares the text, where two plain
        // `const char*` would compare addresses.
        const QString path =
            entry.name == QByteArray("Tool.app") || entry.name == QByteArray("Unnotarized.app")
                ? (host.machine.makeHomeFolder(QStringLiteral("Downloads/") + entry.name),
                   host.downloads() + "/" + entry.name)
                : host.file(entry.name);
        ASSERT_TRUE(host.mark(path, entry.attribute));
        host.sign(path, entry.status, entry.notarized);
    }
    // Marked and unsigned, but a picture is nothing to run, so it is left out of the result.
    ASSERT_TRUE(host.mark(host.file("photo.png"), "0083;;Safari"));
    host.machine.makeHomeFolder("Downloads/Folder");
    ASSERT_TRUE(host.mark(host.downloads() + "/Folder", "0083;;Archive Utility"));
    // Hidden entries are skipped, and so is anything below the top level: `sub/inner.sh` is
    // marked, but its folder is not.
    ASSERT_TRUE(host.mark(host.file(".hidden.sh"), "0083"));
    ASSERT_TRUE(host.mark(host.file("sub/inner.sh"), "0083"));
    host.file("unmarked.zip");
    // The bytes 0xff and 0xfe are not valid UTF-8. The entry must still be listed, with a
    // replacement character for each of them.
    ASSERT_TRUE(host.mark(host.file("odd.bin"), "01;\xff\xfe;Agent\0junk"));

    const QList<QuarantineAuditItem> items = host.auditor().auditQuarantine(QStringList{host.downloads()});
    QMap<QString, QuarantineAuditItem> byName;
    for (const QuarantineAuditItem& item : items)
        byName.insert(item.fileName, item);
    // QMap sorts its keys by character code, so the capitals come before the lower-case names.
    EXPECT_EQ(byName.keys(), (QStringList{"Folder", "Tool.app", "Unnotarized.app", "archive.zip",
                                          "broken.pkg", "double.sh", "image.dmg", "odd.bin"}));

    EXPECT_FALSE(byName["Tool.app"].isSuspicious);
    EXPECT_EQ(byName["Tool.app"].severity, ThreatSeverity::info);
    // E-NONE has no row in the database, so the identifier is kept while the origin stays empty.
    EXPECT_EQ(byName["Tool.app"].eventUUID, QStringLiteral("E-NONE"));
    EXPECT_FALSE(byName["Tool.app"].originURL.has_value());
    EXPECT_EQ(byName["Tool.app"].downloadDate->toSecsSinceEpoch(), 0x5f3a1b2c);
    EXPECT_EQ(byName["Unnotarized.app"].severity, ThreatSeverity::medium);
    EXPECT_EQ(
        GuardSentences::polish(byName["Unnotarized.app"].suspiciousReasons),
        QStringList{
            "Aplikacja nie posiada biletu notaryzacji Apple (brak weryfikacji Gatekeeper Notarization)."});
    EXPECT_FALSE(byName["image.dmg"].isSuspicious);
    // A single field is too few to split, so only the raw string is filled in; the entry is listed
    // and judged all the same.
    EXPECT_EQ(byName["image.dmg"].quarantineRawString, QStringLiteral("0083"));
    EXPECT_FALSE(byName["image.dmg"].quarantineFlags.has_value());

    const QuarantineAuditItem& archive = byName["archive.zip"];
    EXPECT_EQ(archive.severity, ThreatSeverity::high);
    // The attribute's agent field is empty, so the event's sender is used instead.
    EXPECT_EQ(archive.agentName, QStringLiteral("Messages"));
    EXPECT_EQ(archive.originURL, QStringLiteral("https://127.0.0.2/a"));
    EXPECT_EQ(archive.dataURL, QStringLiteral("https://127.0.0.1/a"));

    const QuarantineAuditItem& broken = byName["broken.pkg"];
    EXPECT_EQ(GuardSentences::polish(broken.suspiciousReasons),
              (QStringList{"Plik pobrany z sieci posiada uszkodzony lub zmanipulowany podpis cyfrowy!",
                           "Plik pobrany ze źródła o wysokim ryzyku: " + shortener}));
    EXPECT_EQ(broken.severity, ThreatSeverity::critical);
    // The attribute names an agent, which takes precedence over the event's sender, `Mail`.
    EXPECT_EQ(broken.agentName, QStringLiteral("Safari"));

    const QuarantineAuditItem& twice = byName["double.sh"];
    // One reason for the ad hoc signature and one for each of the two risky hosts. value() returns
    // a default when the index is out of range, so a shorter list fails the next check without
    // crashing.
    EXPECT_EQ(twice.suspiciousReasons.size(), 3);
    EXPECT_EQ(twice.suspiciousReasons.value(2).polish(),
              QStringLiteral("Plik pobrany ze źródła o wysokim ryzyku: ") + fileHost);
    EXPECT_EQ(twice.severity, ThreatSeverity::high);
    EXPECT_FALSE(twice.dataURL.has_value());

    EXPECT_EQ(byName["Folder"].severity, ThreatSeverity::high); // folders pass the executable test
    EXPECT_EQ(byName["odd.bin"].quarantineRawString, QStringLiteral("01;\uFFFD\uFFFD;Agent"));
    EXPECT_EQ(byName["odd.bin"].agentName, QStringLiteral("Agent"));

    const QList<GuardFinding> findings = QuarantineAuditor::findingsFromQuarantineItems(items);
    // Eight items less the two that are not suspicious, Tool.app and image.dmg.
    EXPECT_EQ(findings.size(), 6);
    for (const GuardFinding& finding : findings) {
        EXPECT_EQ(finding.category, FindingCategory::quarantineUnsigned);
        EXPECT_EQ(finding.evidence.matchedRuleName, QStringLiteral("GATEKEEPER_QUARANTINE_VIOLATION"));
        EXPECT_EQ(finding.evidence.detectionEngine, QStringLiteral("QuarantineAuditor"));
        EXPECT_EQ(finding.executableURL, finding.targetURL);
    }
    const auto brokenFinding = std::find_if(findings.cbegin(), findings.cend(), [](const GuardFinding& f) {
        return f.targetURL.fileName() == QLatin1String("broken.pkg");
    });
    ASSERT_NE(brokenFinding, findings.cend());
    EXPECT_EQ(
        brokenFinding->title.polish(),
        QStringLiteral("Kwarantanna: broken.pkg (Plik pobrany z sieci posiada uszkodzony lub zmanipulowany "
                       "podpis cyfrowy!)"));
    EXPECT_EQ(brokenFinding->title.values.at(1), broken.suspiciousReasons.first()) << "the reason as its sentence";
    EXPECT_EQ(brokenFinding->title, GuardSentence::fromPolish(brokenFinding->title.polish()))
        << "a title stored as its text alone reads back as made";
    // Without a code directory hash the field holds a label made from the item's id, `quarantine_`
    // and its first eight hex digits in capitals. It identifies the item and is not a digest of
    // the file.
    EXPECT_EQ(brokenFinding->evidence.sha256,
              QStringLiteral("quarantine_") + broken.id.toString(QUuid::WithoutBraces).toUpper().left(8));
    EXPECT_EQ(brokenFinding->evidence.matchedStrings(), GuardSentences::polish(broken.suspiciousReasons));
}

TEST(QuarantineAuditor, UsesTheCodeDirectoryHashWhenThereIsOne)
{
    // Filled in by hand and given no reasons, which makes the title fall back to its general
    // wording, `Podejrzany obiekt`.
    QuarantineAuditItem item;
    item.id = QUuid::createUuid();
    item.fileName = QStringLiteral("x.app");
    item.isSuspicious = true;
    item.codeSigning.cdHash = QStringLiteral("ab12");
    // Copied after the other fields are set, so the two items differ only in the flag that decides
    // whether there is a finding.
    QuarantineAuditItem quiet = item;
    quiet.isSuspicious = false;
    const QList<GuardFinding> findings = QuarantineAuditor::findingsFromQuarantineItems({item, quiet});
    ASSERT_EQ(findings.size(), 1);
    EXPECT_EQ(findings[0].evidence.sha256, QStringLiteral("ab12"));
    EXPECT_EQ(findings[0].title.polish(), QStringLiteral("Kwarantanna: x.app (Podejrzany obiekt)"));
    EXPECT_EQ(findings[0].title, GuardSentence::fromPolish(findings[0].title.polish()));
    EXPECT_TRUE(QuarantineAuditor::findingsFromQuarantineItems({quiet}).isEmpty());
}

TEST(QuarantineAuditor, UnusableDatabasesAndFoldersGiveFewerItems)
{
    struct Case
    {
        const char* label;
        std::optional<QByteArray> sql;
        QByteArray junk;
    };
    // The last database does hold the identifier `E` that the file below refers to, but lacks the
    // other columns, so even a matching row must not be used.
    const Case cases[] = {
        {"no database", std::nullopt, {}},
        {"junk bytes", std::nullopt, "this is not a database at all, just text"},
        {"no events table", QByteArray("CREATE TABLE other (a TEXT);"), {}},
        {"columns missing",
         QByteArray("CREATE TABLE LSQuarantineEvent (LSQuarantineEventIdentifier TEXT);"
                    "INSERT INTO LSQuarantineEvent VALUES ('E');"),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QuarantineMachine host;
        if (c.sql)
            host.writeEvents(*c.sql);
        if (!c.junk.isEmpty())
            host.machine.writeHome(QuarantineAuditor::eventsDatabase, c.junk);
        EXPECT_TRUE(host.auditor().readQuarantineEventsDatabase().isEmpty());
        const QString archive = host.file("a.zip");
        if (!host.mark(archive, "0083;;;E"))
            GTEST_SKIP() << "the build volume keeps no user extended attributes";
        const QList<QuarantineAuditItem> items =
            host.auditor().auditQuarantine(QStringList{host.downloads()});
        // A failed database costs only the origin: the marked file is still found and, being
        // unsigned, still rated high.
        ASSERT_EQ(items.size(), 1);
        EXPECT_FALSE(items[0].originURL.has_value());
        EXPECT_EQ(items[0].severity, ThreatSeverity::high);
    }
    QuarantineMachine host;
    // An empty list of folders means that nothing is searched; the default folders apply only when
    // the argument is left out.
    EXPECT_TRUE(host.auditor().auditQuarantine(QStringList{}).isEmpty());
    EXPECT_TRUE(host.auditor().auditQuarantine(QStringList{host.machine.home() + "/Missing"}).isEmpty());
}

TEST(QuarantineAuditor, LiftsTheMarkOnlyWhereThereIsOne)
{
    QuarantineMachine host;
    const QString marked = host.file("tool.sh");
    if (!host.mark(marked, "0083;;;"))
        GTEST_SKIP() << "the build volume keeps no user extended attributes";
    const QuarantineAuditor auditor = host.auditor();
    EXPECT_EQ(auditor.getQuarantineAttribute(marked), QStringLiteral("0083;;;"));
    // True means that a mark was actually removed. A second attempt finds none and returns false,
    // as does a path that does not exist.
    EXPECT_TRUE(auditor.removeQuarantineAttribute(marked));
    EXPECT_FALSE(auditor.getQuarantineAttribute(marked).has_value());
    EXPECT_FALSE(auditor.removeQuarantineAttribute(marked));
    EXPECT_FALSE(auditor.removeQuarantineAttribute(host.downloads() + "/missing"));
}

TEST(QuarantineAuditor, LooksInDownloadsDesktopAndApplicationsByDefault)
{
    QuarantineMachine host;
    const QString download = host.file("get.sh");
    if (!host.mark(download, "0083"))
        GTEST_SKIP() << "the build volume keeps no user extended attributes";
    const QString desktop = host.machine.writeHome("Desktop/run.command", "x");
    ASSERT_TRUE(host.mark(desktop, "0083"));
    // Writing a file inside creates the bundle as a folder, and the folder itself is what gets the
    // mark.
    host.machine.writeSystem("/Applications/Game.app/Contents/Info.plist", "x");
    ASSERT_TRUE(host.mark(host.machine.paths().map("/Applications/Game.app"), "0083"));
    const QList<QuarantineAuditItem> items = host.auditor().auditQuarantine();
    ASSERT_EQ(items.size(), 3);
    // Items come in the order of the folders searched: downloads, desktop, applications.
    EXPECT_EQ(items[0].url, QUrl::fromLocalFile(download));
    EXPECT_EQ(items[1].url, QUrl::fromLocalFile(desktop));
    // The mark was set on the mapped path inside the fixture, but the item shows the path as the
    // system knows it, without the fixture's root.
    EXPECT_EQ(items[2].url, QUrl::fromLocalFile("/Applications/Game.app"));
}

} // namespace
} // namespace zelvix
