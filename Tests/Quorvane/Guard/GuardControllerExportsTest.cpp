/*
 * Tests what the controller hands to the world outside it: CSV and report files on the desktop,
 * lookup addresses for VirusTotal, settings links and revealed paths. Findings reach an export
 * through a finished scan session, so publishSession() has to run before an export that should
 * produce a file. Openers and the revealer are replaced by recorders, which lets the tests check
 * both what was opened and that nothing was opened after a failure. File names and alerts follow
 * the interface language and the fixed clock, so the expected strings can be written out in full.
 */
#include "GuardControllerFixture.h"
#include "guard/GuardLookups.h"
#include "InLanguage.h"
#include "TestEnvironment.h"

#include <sys/stat.h>

#include <ctime>

namespace zelvix::test {
namespace {

// A file that cannot be opened gives the same empty result as an empty file, so callers must check
// the content before taking two equal results as a match.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The id is parsed from text instead of generated, because exported rows contain it and have to be
// the same on each run.
GuardFinding csvFinding(const char* id, const QString& title, FindingCategory category,
                        ThreatSeverity severity, const QString& path, const QString& sha256,
                        const QString& engineName, const QDateTime& detectedAt)
{
    GuardFinding finding;
    finding.id = QUuid(QString::fromLatin1(id));
    finding.title = GuardSentence::fromPolish(title);
    finding.category = category;
    finding.severity = severity;
    finding.targetURL = QUrl::fromLocalFile(path);
    finding.evidence.sha256 = sha256;
    finding.evidence.detectionEngine = engineName;
    finding.detectedAt = detectedAt;
    return finding;
}

/// A time zone for the whole test, written as a rule so it needs no zone database.
class FixedTimeZone
{
public:
    explicit FixedTimeZone(const char* zone) : m_previous(qgetenv("TZ"))
    {
        // Setting the variable is not enough: tzset() makes the C library read it again, and
        // without that call local times could still follow the old zone. The old value is saved
        // before this point so the destructor can put it back.
        qputenv("TZ", zone);
        ::tzset();
    }
    ~FixedTimeZone()
    {
        qputenv("TZ", m_previous);
        ::tzset();
    }

private:
    QByteArray m_previous;
};

// Adds the two things the export tests share: a way to put findings into the controller and the
// path an export is expected to take.
class GuardControllerExportsTest : public GuardControllerFixture
{
protected:
    void publishSession(QList<GuardFinding> findings)
    {
        // The findings go through a real quick scan. It has to start and settle before the engine
        // has a scan whose result can be supplied.
        controller->startQuickScan();
        settle();
        engine->scans.last()->result.succeed(makeSession(std::move(findings)));
        settle();
    }
    QString csvPath(const QString& prefix = QStringLiteral("Zelvix_Guard_Wykrycia_")) const
    {
        // The name ends in the fixed time in whole seconds, so it is known in advance. The default
        // prefix is the Polish one; tests with an English interface pass their own.
        return surroundings.desktop() + QLatin1Char('/') + prefix +
               QString::number(fixedNow().toSecsSinceEpoch()) + QStringLiteral(".csv");
    }
};

TEST_F(GuardControllerExportsTest, TheFindingsFileMatchesItsGoldenBytesAndOnlyTheUserMayReadIt)
{
    // The golden file is the Polish export: its name, header and kind names follow the language.
    const InLanguage polish(AppLanguage::polish);
    // The rule gives one hour ahead of UTC in winter and two in summer. The findings cover both:
    // the fixed time falls in March before the change, while midnight UTC on 1 July is 02:00 in
    // this zone.
    FixedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    GuardFinding ignored =
        csvFinding("0ab1c2d3-0000-4000-8000-00000000000b", "-rf", FindingCategory::cronJob,
                   ThreatSeverity::info, "/home/user/Downloads/ok.txt", "", "\tTabbed", fixedNow());
    // An ignored finding is exported like the others, which is why the golden file has a row for
    // it.
    ignored.isIgnored = true;
    // The values are chosen to be awkward in CSV: quotes inside titles and paths, and cells
    // beginning with "=", "-", "@" or a tab, which a spreadsheet may take for a formula. The
    // golden file fixes how each is written.
    publishSession({
        csvFinding("6f9619ff-8b86-d011-b42d-00c04fc964ff", "Agent \"ukryty\" w \"autostarcie\"",
                   FindingCategory::userLaunchAgent, ThreatSeverity::high,
                   "/home/user/Library/LaunchAgents/com.x \"y\".plist",
                   "275a021bbfb6489e54d471899f7db9d1663fc695ec2fe2a2c4538aabf651fd0f", "PersistenceScanner",
                   fixedNow()),
        csvFinding("0ab1c2d3-0000-4000-8000-00000000000a", "=HYPERLINK(\"http://example.invalid\")",
                   FindingCategory::malwareSignature, ThreatSeverity::critical,
                   "/home/user/Downloads/+cmd.sh", "none", "@SignatureEngine",
                   QDateTime(QDate(2025, 7, 1), QTime(0, 0), QTimeZone::utc())),
        ignored,
    });

    controller->exportFindingsCSV();
    const QByteArray golden = contentsOf(fixturePath("GuardController/findings.csv"));
    // Four line ends are the header and three findings. The check also guards the comparison
    // below: if neither file could be read, both would be empty and would compare equal.
    ASSERT_EQ(golden.count('\n'), 4);
    EXPECT_EQ(contentsOf(csvPath()), golden);
    struct stat info
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(csvPath()).constData(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for group and others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(controller->alertMessage(),
              "Eksport CSV zakończony pomyślnie:\nZelvix_Guard_Wykrycia_1741944413.csv");
    EXPECT_EQ(surroundings.revealer->revealed, QStringList{csvPath()});

    // Within the same second the same name: the second export replaces the first.
    publishSession({makeFinding("only")});
    controller->exportFindingsCSV();
    // The header and one finding make two lines, so the earlier rows are gone and the new export
    // was not appended to them.
    EXPECT_EQ(contentsOf(csvPath()).count('\n'), 2);
    EXPECT_EQ(QDir(surroundings.desktop()).entryList(QDir::Files).size(), 1);
}

TEST_F(GuardControllerExportsTest, AnEnglishExportIsNamedAndHeadedInEnglish)
{
    publishSession({csvFinding("0ab1c2d3-0000-4000-8000-00000000000c", "t", FindingCategory::cronJob,
                               ThreatSeverity::critical, "/home/user/x", "", "e", fixedNow())});
    controller->exportFindingsCSV();
    const QList<QByteArray> lines = contentsOf(csvPath(QStringLiteral("Zelvix_Guard_Findings_"))).split('\n');
    // Splitting after each line end gives the header, one row and an empty last piece, hence three
    // parts for a single finding.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "ID,Title,Category,Level,Path,SHA-256,Detection engine,Detected at");
    // The category and level cells are translated as well, not just the header. Cells in a row are
    // quoted, the header names are not.
    EXPECT_TRUE(lines[1].contains(",\"Scheduled task (cron)\",\"Critical\",")) << lines[1].toStdString();
    EXPECT_EQ(controller->alertMessage(),
              "CSV export completed successfully:\nZelvix_Guard_Findings_1741944413.csv");
}

TEST_F(GuardControllerExportsTest, AnEnglishExportKeepsTheKitsPolishTitle)
{
    // Spreadsheets and scripts read the title column as the kit has always written it.
    GuardFinding finding = csvFinding("0ab1c2d3-0000-4000-8000-00000000000d", "", FindingCategory::cronJob,
                                      ThreatSeverity::critical, "/home/user/x", "", "e", fixedNow());
    // The title is built from a phrase kind and its arguments, so it could be rendered in either
    // language; a plain text could not show which one the export picks.
    finding.title = GuardSentence::of(GuardPhraseKind::titleSuspiciousProcess, {QStringLiteral("4711"), QStringLiteral("sh")});
    publishSession({finding});
    controller->exportFindingsCSV();
    const QList<QByteArray> lines = contentsOf(csvPath(QStringLiteral("Zelvix_Guard_Findings_"))).split('\n');
    ASSERT_EQ(lines.size(), 3);
    // The arguments fill the phrase in order, PID first and then the process name. The id is
    // written in upper case and without braces.
    EXPECT_TRUE(lines[1].startsWith("\"0AB1C2D3-0000-4000-8000-00000000000D\",\"Podejrzany proces [PID 4711]: sh\","))
        << lines[1].toStdString();
}

TEST_F(GuardControllerExportsTest, NothingToExportOrNowhereToWriteShowsWhyAndRevealsNothing)
{
    controller->exportFindingsCSV();
    EXPECT_EQ(controller->alertMessage(), "No findings to export. Run a scan first.");
    // A finished scan without findings is a different state from no scan at all, but it must give
    // the same message and no file with just a header.
    publishSession({});
    controller->exportFindingsCSV();
    EXPECT_EQ(controller->alertMessage(), "No findings to export. Run a scan first.");

    publishSession({makeFinding("one")});
    ASSERT_TRUE(QDir(surroundings.desktop()).removeRecursively());
    // An ordinary file now stands where the desktop folder was, so no file can be created beneath
    // it. Unlike removed permissions, this also stops a test running as root.
    QFile blocker(surroundings.desktop());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    controller->exportFindingsCSV();
    EXPECT_TRUE(controller->alertMessage()->startsWith("CSV export error: "))
        << controller->alertMessage()->toStdString();
    // The alert must be longer than its prefix, so a reason follows it. The reason's wording is
    // left open because it can differ between systems.
    EXPECT_GT(controller->alertMessage()->size(), QString("CSV export error: ").size());
    EXPECT_TRUE(surroundings.revealer->revealed.isEmpty());

    // The desktop is still blocked, so the report has to fail in the same way: an alert with its
    // own prefix and nothing revealed.
    controller->exportSecurityAuditReport();
    EXPECT_TRUE(controller->alertMessage()->startsWith("Error while generating the report: "));
    EXPECT_TRUE(surroundings.revealer->revealed.isEmpty());
}

TEST_F(GuardControllerExportsTest, TheAuditReportIsSavedOnTheDesktopAndRevealed)
{
    controller->exportSecurityAuditReport();
    // The file is found by pattern, and the name that was found is then used to check the alert
    // and the revealed path against each other.
    const QStringList saved =
        QDir(surroundings.desktop()).entryList({"Zelvix_Guard_Report_*.md"}, QDir::Files);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(controller->alertMessage(),
              "The audit report was generated and saved to your Desktop:\n" + saved[0]);
    EXPECT_EQ(surroundings.revealer->revealed, QStringList{surroundings.desktop() + "/" + saved[0]});

    // A Polish interface keeps the Polish name.
    const InLanguage polish(AppLanguage::polish);
    // The English report is still on the desktop. The Polish prefix differs, so each pattern
    // matches one file and the second report does not replace the first.
    controller->exportSecurityAuditReport();
    const QStringList savedInPolish =
        QDir(surroundings.desktop()).entryList({"Zelvix_Guard_Raport_*.md"}, QDir::Files);
    ASSERT_EQ(savedInPolish.size(), 1);
    EXPECT_EQ(surroundings.revealer->revealed.last(), surroundings.desktop() + "/" + savedInPolish[0]);
}

TEST_F(GuardControllerExportsTest, OnlyARealDigestIsLookedUpOutside)
{
    const QString digest(64, QLatin1Char('a'));
    // Placeholders and near misses: 63 and 65 characters fail on length, while 63 plus "g" and 60
    // plus "/../" are exactly 64 long and can be refused only for their characters.
    for (const QString& text :
         {QString(), QString("N/A"), QString("unknown"), QString("none"), QString("tcc_entry"),
          QString(63, QLatin1Char('a')), QString(65, QLatin1Char('a')), QString(63, QLatin1Char('a')) + "g",
          digest.left(60) + "/../"}) {
        controller->setShowAlert(false);
        controller->openVirusTotal(text);
        EXPECT_EQ(controller->alertMessage(),
                  "No SHA-256 hash for this item — it cannot be checked on VirusTotal.")
            << text.toStdString();
        EXPECT_TRUE(controller->showAlert());
    }
    EXPECT_TRUE(surroundings.urlOpener->opened.isEmpty());

    controller->setShowAlert(false);
    // Upper-case hex is accepted and goes into the address as given, without being turned into
    // lower case.
    controller->openVirusTotal(digest.toUpper());
    ASSERT_EQ(surroundings.urlOpener->opened.size(), 1);
    EXPECT_EQ(surroundings.urlOpener->opened[0],
              QUrl("https://www.virustotal.com/gui/file/" + digest.toUpper()));
    EXPECT_FALSE(controller->showAlert());
}

TEST(GuardLookupsTest, OnlyAnHttpsOriginReplacesTheServicesOwn)
{
    const QString own = GuardLookups::defaultVirusTotalOrigin;
    // A setting counts if it is https with nothing beyond host and port; one trailing slash is
    // tolerated and dropped, so ":8443/" becomes ":8443". Another scheme, a path, a user name, a
    // query or an empty text falls back to the default, just as a missing setting does.
    const std::pair<std::optional<QString>, QString> cases[] = {
        {std::nullopt, own},
        {QString("https://mirror.example.test"), "https://mirror.example.test"},
        {QString("https://mirror.example.test:8443/"), "https://mirror.example.test:8443"},
        {QString("http://mirror.example.test"), own},
        {QString("https://mirror.example.test/gui"), own},
        {QString("https://user@mirror.example.test"), own},
        {QString("https://mirror.example.test?q=1"), own},
        {QString("javascript:alert(1)"), own},
        {QString(""), own},
    };
    for (const auto& [setting, origin] : cases)
        EXPECT_EQ(GuardLookups::virusTotalOrigin(setting), origin)
            << setting.value_or("(none)").toStdString();
}

TEST_F(GuardControllerExportsTest, AProcessIsLookedUpByTheDigestOfItsExecutable)
{
    const QString executable = surroundings.home.path() + "/tool";
    QFile file(executable);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The SHA-256 of "abc" is a published test value, so the expected digest does not depend on
    // the code under test.
    file.write("abc");
    file.close();
    // The trailing slash checks that the origin is normalised before "/gui/file/" is added;
    // otherwise the address would have two slashes in a row.
    surroundings.virusTotalSetting = "https://lookup.example.test/";

    ProcessTreeNode node;
    node.pid = 77;
    node.name = "tool";
    node.executablePath = executable;
    controller->openVirusTotalForProcess(node);
    // The executable has to be read and hashed before an address exists, so the test drains here,
    // whereas openVirusTotal() above had opened its address by the time it returned.
    drain();
    ASSERT_EQ(surroundings.urlOpener->opened.size(), 1);
    EXPECT_EQ(surroundings.urlOpener->opened[0],
              QUrl("https://lookup.example.test/gui/file/"
                   "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));

    // A path that no longer exists gives an alert naming the process, while an empty path, tried
    // next, is passed over in silence. Neither opens an address, so the count stays at 1.
    node.executablePath = surroundings.home.path() + "/deleted-since";
    controller->openVirusTotalForProcess(node);
    drain();
    EXPECT_EQ(controller->alertMessage(), "Cannot read the binary file of process 'tool'.");

    controller->setShowAlert(false);
    node.executablePath.clear();
    controller->openVirusTotalForProcess(node);
    drain();
    EXPECT_FALSE(controller->showAlert());
    EXPECT_EQ(surroundings.urlOpener->opened.size(), 1);
}

TEST_F(GuardControllerExportsTest, SettingsPanesGoToTheSettingsOpenerAndPathsToTheRevealer)
{
    controller->openFullDiskAccessSettings();
    // The link is recorded in its own list, apart from the opener used for web addresses.
    EXPECT_EQ(surroundings.settingsLinks,
              QList<QUrl>{QUrl("x-apple.systempreferences:com.apple.preference.security?Privacy_AllFiles")});
    EXPECT_FALSE(controller->showAlert());

    // A file URL is turned into a local path, with "%20" decoded to a space, while a plain path
    // passes through unchanged. The empty string adds no entry, so two paths remain from three
    // calls.
    controller->revealPath("file:///home/user/Downloads/a%20b.pkg");
    controller->revealPath("/etc/hosts");
    controller->revealPath("");
    EXPECT_EQ(surroundings.revealer->revealed, (QStringList{"/home/user/Downloads/a b.pkg", "/etc/hosts"}));
}

} // namespace
} // namespace zelvix::test
