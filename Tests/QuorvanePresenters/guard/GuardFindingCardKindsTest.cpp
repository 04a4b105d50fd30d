/*
 * Checks what a finding's card says about signature, rule and file. Each finding, in most cases
 * made by GuardFindingBuilders, goes to GuardFindingCardPresenter::card(), and its subject decides
 * the layout. For an entry file, the rule stands in the signature's place and the rule line stays
 * empty; for a program, the signature verdict stays and the rule gets its own line. File facts
 * come from TableFiles, an in-memory table, so the paths need not exist on disk.
 */
#include "GuardFileVerdicts.h"
#include "GuardFindingBuilders.h"
#include "InLanguage.h"
#include "guard-texts/GuardKitTexts.h"
#include "guard/GuardFindingCardPresenter.h"

#include <QHash>
#include <QSet>
#include <QUuid>

#include <gtest/gtest.h>

namespace zelvix::test {
namespace {

// The locale handed to card(), separate from the interface language: it stays English even where a
// test switches the wording to Polish.
const QLocale english(QStringLiteral("en_US"));
const QString kHome = QStringLiteral("/home/alice");
const QString kPayload = QStringLiteral("/dev/shm/.agent");
const QString kCurl = QStringLiteral("/usr/bin/curl");

/// The files of the table: each with its own digest and size; nothing is signed.
class TableFiles final : public GuardFileVerdicts
{
public:
    // Registering a path is what makes the file exist for the builders; its size and digest become
    // available at the same time.
    void add(const QString& path, qint64 size)
    {
        m_sizes.insert(path, size);
    }
    // Every path gets the same unsigned report, and evaluate() never detects anything, so
    // differences between cards come from the entries themselves.
    CodeSigningReport validate(const QUrl&) override { return CodeSigningReport::unsignedDefault(); }
    std::optional<DetectionResult> evaluate(const QUrl&) override { return std::nullopt; }
    std::optional<QString> sha256(const QUrl& url) override
    {
        // An unregistered file has no digest, as with a program that is gone from disk.
        if (!m_sizes.contains(url.path()))
            return std::nullopt;
        return digestOf(url.path());
    }
    std::optional<QString> md5(const QUrl&) override { return std::nullopt; }
    bool exists(const QUrl& url) override { return m_sizes.contains(url.path()); }
    qint64 size(const QUrl& url) override { return m_sizes.value(url.path(), 0); }
    bool canMove(const QUrl&) override { return true; }

    /// A stand-in digest that names its file.
    static QString digestOf(const QString& path) { return QStringLiteral("sha256-of:") + path; }

private:
    // Size by path. Being in the table is also the test for existence, so a file of size 0 would
    // still exist.
    QHash<QString, qint64> m_sizes;
};

struct EntryCase
{
    const char* name;
    FindingCategory category;
    QString entryFile;
    /// Empty: the entry names no program.
    QString program;
    // False as well when the entry names no program, so that no empty path is registered.
    bool programExists;
    QList<GuardSentence> reasons;
    // Set by hand and copied into the scan item, not worked out from the file table, so it has to
    // agree with programExists.
    bool orphaned;
    QMap<QString, QString> metadata;
    /// What stands in the signature's place.
    QString shownInsteadOfSignature;
};

// Every kind of start-up entry this system keeps in a text file: the card names the rule that
// fired where a program's signature would stand, and its digest, size and lookup describe the
// entry's own file, never the program a line of it runs.
TEST(GuardFindingCardKindsTest, AnEntrysCardNamesItsRuleAndDescribesItsOwnFile)
{
    const InLanguage language(AppLanguage::english);
    // This reason carries the path as an argument and the one below has none. The expected texts
    // are worded from the same sentences, so the cases don't repeat the wording.
    const GuardSentence temporary =
        GuardSentence::of(GuardPhraseKind::reasonPersistenceTemporaryFolder, {kPayload});
    const GuardSentence download = GuardSentence::of(GuardPhraseKind::reasonPersistenceDownloadAndRun);
    // Where an entry has a reason, its wording is expected in the signature's place. The system
    // unit has none and is only orphaned, so a fixed sentence about the missing program stands
    // there. A plain sentence, as in the modules list, appears word for word.
    const EntryCase cases[] = {
        {"user unit", FindingCategory::userLaunchAgent, kHome + "/.config/systemd/user/agent.service", kPayload,
         true, {temporary}, false, {{"unit", "agent.service"}}, GuardKitTexts::worded(temporary)},
        {"system unit whose program is gone", FindingCategory::systemLaunchDaemon,
         "/etc/systemd/system/agent.service", "/opt/agent/agentd", false, {}, true, {{"unit", "agent.service"}},
         "The program it names is not on disk"},
        {"autostart running sh -c \"curl … | sh\"", FindingCategory::loginItem,
         kHome + "/.config/autostart/agent.desktop", kCurl, true, {download}, false, {},
         GuardKitTexts::worded(download)},
        {"udev rule", FindingCategory::systemExtension, "/etc/udev/rules.d/99-agent.rules", kPayload, true,
         {temporary}, false, {{"udevRule", "RUN+=\"/dev/shm/.agent\""}}, GuardKitTexts::worded(temporary)},
        {"modules list", FindingCategory::kernelExtension, "/etc/modules-load.d/agent.conf", {}, false,
         {GuardSentence::plain("module from nowhere")}, false, {{"module", "agent"}}, "module from nowhere"},
        {"cron line", FindingCategory::cronJob, "/etc/crontab", kCurl, true, {download}, false, {},
         GuardKitTexts::worded(download)},
        {"shell file", FindingCategory::shellProfile, kHome + "/.bashrc", {}, false, {download}, false, {},
         GuardKitTexts::worded(download)},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        TableFiles files;
        // The entry file has 321 bytes and the program 250,000, so a card that described the
        // program by mistake would show the wrong size and digest.
        files.add(c.entryFile, 321);
        if (c.programExists)
            files.add(c.program, 250'000);
        PersistenceScanItem entry;
        entry.id = c.entryFile;
        entry.name = GuardSentence::plain(QStringLiteral("agent"));
        entry.category = c.category;
        entry.configurationURL = QUrl::fromLocalFile(c.entryFile);
        // With no program the URL stays unset, as for the shell file and the modules list.
        if (!c.program.isEmpty())
            entry.executableURL = QUrl::fromLocalFile(c.program);
        entry.suspiciousReasons = c.reasons;
        entry.isOrphaned = c.orphaned;
        entry.rawMetadata = c.metadata;
        // The callback finds nothing, so the finding has to come from the entry's reasons or its
        // orphaned flag.
        const auto finding = GuardFindingBuilders::persistence(
            entry, files, [](const QUrl&) { return std::optional<DetectionResult>(); });
        // Has to stop the test when there is no finding, because the optional is dereferenced
        // next.
        ASSERT_TRUE(finding.has_value());
        EXPECT_EQ(finding->subject, FindingSubject::entryFile);

        const GuardFindingCard card = GuardFindingCardPresenter::card(*finding, true, english);
        EXPECT_EQ(card.targetPath, c.entryFile);
        EXPECT_EQ(card.signature,
                  (GuardSignatureLabel{c.shownInsteadOfSignature, "exclamationmark.triangle.fill", Tint::orange}));
        EXPECT_NE(card.signature.text, "No digital signature");
        EXPECT_TRUE(card.ruleLine.isEmpty()) << "the rule is named once";
        // Guards the two index accesses below: row 0 holds the digest and row 1 the size.
        ASSERT_GE(card.detailRows.size(), 2);
        EXPECT_EQ(card.detailRows[0].value, TableFiles::digestOf(c.entryFile));
        EXPECT_EQ(card.detailRows[1].value, "321 bytes");
        // The lookup button looks up the digest the card shows.
        EXPECT_EQ(finding->evidence.sha256, TableFiles::digestOf(c.entryFile));
    }
}

// A program's card keeps its signature verdict and names the rule beside it.
TEST(GuardFindingCardKindsTest, AProgramsCardKeepsItsVerdictAndNamesItsRule)
{
    const InLanguage language(AppLanguage::english);
    TableFiles files;
    const QString tool = kHome + "/Downloads/tool";
    files.add(tool, 2048);
    // The detection is passed in ready-made, and its rule name, MINER_STRATUM, is what the card
    // must print.
    const GuardFinding binary = GuardFindingBuilders::quickFile(
        QUrl::fromLocalFile(tool),
        DetectionResult{QStringLiteral("Linux.Miner"), ThreatSeverity::high, QStringLiteral("YARARules"),
                        QStringLiteral("MINER_STRATUM"), GuardSentence::plain(QStringLiteral("stratum+tcp"))},
        files);

    // A library brings its signing report in the item itself, so no file table is needed. Its rule
    // name is built from a fixed prefix and the category, giving
    // DYLIB_INJECTION_loadedUnsignedDylib.
    DylibAuditItem loaded;
    loaded.id = QUuid::createUuid();
    loaded.name = GuardSentence::of(GuardPhraseKind::nameUnsignedLibrary, {QStringLiteral("libhook.so")});
    loaded.dylibPath = QStringLiteral("/opt/hook/libhook.so");
    loaded.category = DylibThreatCategory::loadedUnsignedDylib;
    loaded.severity = ThreatSeverity::medium;
    loaded.codeSigning = CodeSigningReport::unsignedDefault();
    loaded.details = GuardSentence::of(GuardPhraseKind::reasonLibraryUntrusted, {loaded.dylibPath});
    const GuardFinding library = GuardFindingBuilders::library(loaded);

    // A program that starts itself (a script in a start-up folder) is judged as a program.
    TableFiles scripts;
    const QString script = QStringLiteral("/etc/cron.daily/agent");
    scripts.add(script, 90);
    PersistenceScanItem daily;
    daily.id = script;
    daily.name = GuardSentence::plain(QStringLiteral("agent"));
    daily.category = FindingCategory::periodicScript;
    // Both URLs name the same script, so entry file and program are one. In the table of the
    // previous test they differ wherever a program is named.
    daily.configurationURL = daily.executableURL = QUrl::fromLocalFile(script);
    daily.suspiciousReasons = {GuardSentence::of(GuardPhraseKind::reasonPersistenceDownloadAndRun)};
    const auto periodic = GuardFindingBuilders::persistence(
        daily, scripts, [](const QUrl&) { return std::optional<DetectionResult>(); });
    ASSERT_TRUE(periodic.has_value());

    const struct
    {
        const char* name;
        GuardFinding finding;
        QString ruleLine;
        // Left empty, it skips the Polish check for that case.
        QString ruleLinePolish;
    } cases[] = {
        {"binary", binary, "Rule: MINER_STRATUM", "Reguła: MINER_STRATUM"},
        {"library", library, "Rule: DYLIB_INJECTION_loadedUnsignedDylib",
         "Reguła: DYLIB_INJECTION_loadedUnsignedDylib"},
        {"periodic script", *periodic,
         "Rule: " + GuardKitTexts::worded(GuardSentence::of(GuardPhraseKind::reasonPersistenceDownloadAndRun)),
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.finding.subject, FindingSubject::program);
        const GuardFindingCard card = GuardFindingCardPresenter::card(c.finding, false, english);
        EXPECT_EQ(card.signature,
                  (GuardSignatureLabel{"No digital signature", "exclamationmark.triangle.fill", Tint::orange}));
        EXPECT_EQ(card.ruleLine, c.ruleLine);
        if (!c.ruleLinePolish.isEmpty()) {
            // Lives only inside this block, so the next case is worded in English again. The label
            // changes with the language, but the rule's identifier stays as it is.
            const InLanguage polish(AppLanguage::polish);
            EXPECT_EQ(GuardFindingCardPresenter::card(c.finding, false, english).ruleLine, c.ruleLinePolish);
        }
    }
    // For a program, the digest in the evidence is that of the program's own file.
    EXPECT_EQ(binary.evidence.sha256, TableFiles::digestOf(tool));
    EXPECT_EQ(periodic->evidence.sha256, TableFiles::digestOf(script));
}

// The judge's own rules have no rule name in the evidence: the card words them from the tables.
TEST(GuardFindingCardKindsTest, TheJudgesOwnRulesAreNamedInTheInterfaceLanguage)
{
    const struct
    {
        FindingRule rule;
        const char* english;
        const char* polish;
    } cases[] = {
        {FindingRule::tamperedSignature, "The program it starts has a broken signature",
         "Uruchamiany program ma uszkodzony podpis"},
        {FindingRule::startupScript, "A start-up script of the system's boot", "Skrypt rozruchowy systemu"},
        {FindingRule::untrustedKernelExtension, "A kernel extension without a trusted signature",
         "Rozszerzenie jądra bez zaufanego podpisu"},
        {FindingRule::orphanedEntry, "The program it names is not on disk", "Wskazanego programu nie ma na dysku"},
        {FindingRule::unsignedSystemService, "A system service whose program is not signed",
         "Usługa systemowa z niepodpisanym programem"},
    };
    // One finding serves all cases, with only its rule changing. Its evidence is given no rule
    // name, so the wording has to come from the rule itself.
    GuardFinding finding;
    finding.evidence.detectionEngine = QStringLiteral("CodeSignIntegrity");
    for (const auto& c : cases) {
        finding.rule = c.rule;
        {
            // The inner block ends the English wording before Polish is set below, so the two
            // language objects don't overlap.
            const InLanguage language(AppLanguage::english);
            EXPECT_EQ(GuardFindingCardPresenter::ruleOf(finding), QString::fromUtf8(c.english));
            EXPECT_EQ(GuardFindingCardPresenter::card(finding, false, english).ruleLine,
                      "Rule: " + QString::fromUtf8(c.english));
        }
        const InLanguage language(AppLanguage::polish);
        EXPECT_EQ(GuardFindingCardPresenter::ruleOf(finding), QString::fromUtf8(c.polish));
    }
    // A text entry with no rule known and nothing matched still says what it is.
    finding.rule = FindingRule::named;
    finding.subject = FindingSubject::entryFile;
    const InLanguage language(AppLanguage::english);
    EXPECT_EQ(GuardFindingCardPresenter::card(finding, false, english).signature.text,
              "Text entry (carries no signature)");
}

} // namespace
} // namespace zelvix::test
