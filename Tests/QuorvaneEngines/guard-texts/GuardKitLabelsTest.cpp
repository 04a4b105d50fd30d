// The names and labels the security kit builds itself (startup entries' names, extension and
// ransomware titles, signature descriptions, socket verdicts, the integrity grade, the helper
// daemon's refusals), as the Guard screens show them: from the text tables in the interface
// language, and in Polish exactly as the kit writes them into its records.

#include "CodeSignValidator.h"
#include "GuardDashboardPresenter.h"
#include "GuardFindingBuilders.h"
#include "GuardHostServices.h"
#include "GuardJson.h"
#include "GuardPhrase.h"
#include "InLanguage.h"
#include "guard/NetworkConnectionsPresenter.h"
#include "PersistenceScanner.h"
#include "SignatureEngine.h"
#include "SystemIntegritySentinel.h"
#include "ThreatSamples.h"
#include "guard-texts/GuardKitTexts.h"
#include "helperlink/HelperClientError.h"

#include "fake/FakeToolRunner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelvix::test {
namespace {

// Creates the parent folders first, since opening a file for writing does not create them. The
// file is flushed and closed when it goes out of scope, so a scan started afterwards sees the
// whole content. A failed ASSERT leaves this helper alone and the calling test carries on, to fail
// later on what it does not find.
void write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Looks an entry up by its Polish name, whatever the interface language is. The pointer leads into
// the caller's list, so it is valid while that list lives unchanged; a null result means there is
// no such entry.
const PersistenceScanItem* named(const QList<PersistenceScanItem>& items, const QString& name)
{
    for (const PersistenceScanItem& item : items)
        if (item.name.polish() == name)
            return &item;
    return nullptr;
}

} // namespace

TEST(GuardKitLabelsTest, ARealScanOfPlantedStartupEntriesNamesThemInEitherLanguage)
{
    // The folder is made under the working directory with a random suffix and removed when the
    // object goes away.
    QTemporaryDir folder(QDir::currentPath() + QStringLiteral("/labels-XXXXXX"));
    ASSERT_TRUE(folder.isValid());
    // Both the system root and the home folder point into the temporary folder, so the planted
    // files are what the scan finds there and not the machine's own startup entries.
    const platform::HostPaths paths(folder.filePath(QStringLiteral("root")),
                                    folder.filePath(QStringLiteral("home")));
    write(paths.home(QStringLiteral(".config/systemd/user/fixture-sync.service")),
          "[Service]\nExecStart=/opt/fixture/sync --daemon\n[Install]\nWantedBy=default.target\n");
    write(paths.home(QStringLiteral(".config/autostart/fixture-notes.desktop")),
          "[Desktop Entry]\nType=Application\nName=Fixture Notes\nExec=/opt/fixture/notes\n");
    write(paths.map(QStringLiteral("/etc/cron.d/fixture")),
          "PATH=/usr/bin\n*/5 * * * * root /opt/fixture/job\n");
    platform::FakeToolRunner runner;
    CodeSignValidator validator;
    const QList<PersistenceScanItem> items =
        PersistenceScanner(paths, runner, validator).scanAllSynchronously();

    struct Case
    {
        QString written;
        QString english;
    };
    const Case cases[] = {
        {"Usługa systemd: fixture-sync.service", "systemd service: fixture-sync.service"},
        {"Autostart XDG: Fixture Notes", "XDG autostart: Fixture Notes"},
        {"Cron [fixture] linia 2", "Cron [fixture] line 2"},
    };
    GuardHostServices services;
    // A detector that reports nothing, so the finding has to come from the missing program and not
    // from a signature match.
    const auto nothingDetected = [](const QUrl&) { return std::optional<DetectionResult>(); };
    for (const Case& c : cases) {
        const PersistenceScanItem* item = named(items, c.written);
        // The loop body dereferences the item, so a missing entry must end the test with the name
        // it looked for.
        ASSERT_TRUE(item) << "the record keeps the kit's name: " << c.written.toStdString();
        // Each planted program is missing: the entry is a finding titled by its name.
        const std::optional<GuardFinding> finding =
            GuardFindingBuilders::persistence(*item, services, nothingDetected);
        ASSERT_TRUE(finding) << c.written.toStdString();
        {
            // The language lasts as long as this object. The braces end the English part before
            // the Polish one begins below.
            const InLanguage english(AppLanguage::english);
            EXPECT_EQ(GuardKitTexts::worded(item->name), c.english);
            // Stored once and read back, the record words its name from the same kind and values.
            EXPECT_EQ(
                GuardKitTexts::worded(GuardJson::decode<PersistenceScanItem>(GuardJson::encode(*item)).name),
                c.english);
            // The title holds more than the entry's name, so the check is that the English name
            // appears inside it: the name nested in the title has to be translated too.
            EXPECT_TRUE(GuardKitTexts::worded(finding->title).contains(c.english))
                << finding->title.polish().toStdString();
        }
        const InLanguage polish(AppLanguage::polish);
        // In Polish the worded text must equal the stored one, so the screens and the records
        // cannot drift apart.
        EXPECT_EQ(GuardKitTexts::worded(item->name), c.written);
        EXPECT_EQ(GuardKitTexts::worded(finding->title), finding->title.polish());
    }
}

// Here the sentences start as plain Polish text, as a stored record would hold them. fromPolish
// has to recognise the phrase and the values inside it, and the wording then follows the interface
// language.
TEST(GuardKitLabelsTest, KitNamesInsideTitlesAndDescriptionsShowInEnglishAndAsWrittenInPolish)
{
    struct Case
    {
        QString written;
        QString english;
    };
    // The nesting matters in the first rows. "Usługa systemd: sync.service" is itself a phrase
    // inside the orphaned-entry phrase, and both have to be translated while the file names and
    // the part in brackets pass through unchanged. The last row guards the other side: a text that
    // merely looks like a label with a colon must not be altered.
    const Case cases[] = {
        // A startup entry's name inside a title is worded with it.
        {"Osierocony wpis: Usługa systemd: sync.service (override.conf)",
         "Orphaned entry: systemd service: sync.service (override.conf)"},
        {"Niepodpisana usługa systemowa: Sterownik jądra: Fixture.kext",
         "Unsigned system service: Kernel driver: Fixture.kext"},
        {"Zmanipulowany podpis: Wtyczka QuickLook: Fixture.qlgenerator",
         "Tampered signature: QuickLook plug-in: Fixture.qlgenerator"},
        // A loaded library's name inside its threat's title.
        {"Niepodpisana biblioteka w pamięci procesu: Niepodpisana biblioteka: libfixture.so",
         "Unsigned library in process memory: Unsigned library: libfixture.so"},
        // An extension bundle's kind and a ransomware indicator by the tables' names.
        {"Rozszerzenie sieciowe (Network Extension / VPN): Fixture VPN",
         "Network extension (VPN): Fixture VPN"},
        {"Alarm Ransomware: projects (Masowa zmiana nazw na nieznane rozszerzenia)",
         "Ransomware alarm: projects (Mass renaming to unknown extensions)"},
        // The signature engine's descriptions.
        {"Koń trojański Shlayer podszywający się pod instalator Adobe Flash Player.",
         "Shlayer trojan horse posing as an Adobe Flash Player installer."},
        {"Wykryto odwołanie do znanej rodziny zagrożeń macOS: shlayer.",
         "Reference to a known macOS threat family detected: shlayer."},
        // The helper daemon's refusals.
        {"Ścieżka nie jest zamontowanym wolumenem: /media/usb",
         "The path is not a mounted volume: /media/usb"},
        {"Odmowa: system nie udzielił autoryzacji dla tej operacji.",
         "Refused: the system did not authorise this operation."},
        // The volume a removable-media finding names among its evidence.
        {"Wolumen: KINGSTON", "Volume: KINGSTON"},
        // Two words and a colon that no kit kind names stay as they are.
        {"Fixture VPN: Fixture", "Fixture VPN: Fixture"},
    };
    for (const Case& c : cases) {
        {
            const InLanguage english(AppLanguage::english);
            EXPECT_EQ(GuardKitTexts::worded(GuardSentence::fromPolish(c.written)), c.english)
                << c.written.toStdString();
        }
        const InLanguage polish(AppLanguage::polish);
        // Recognising the phrase and wording it again must give back the same Polish text,
        // character for character.
        EXPECT_EQ(GuardKitTexts::worded(GuardSentence::fromPolish(c.written)), c.written);
    }
}

TEST(GuardKitLabelsTest, AnEicarDetectionsDescriptionShowsInEitherLanguage)
{
    QTemporaryDir folder(QDir::currentPath() + QStringLiteral("/eicar-XXXXXX"));
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("eicar.com"));
    // The EICAR file is the standard harmless sample that antivirus engines agree to detect, so a
    // detection is certain without any real malware.
    write(path, eicarTestFile());
    const std::optional<DetectionResult> detection =
        SignatureEngine().evaluateSynchronously(QUrl::fromLocalFile(path));
    ASSERT_TRUE(detection.has_value());
    // First the stored text has to be the Polish one; the English text below is then a wording of
    // the same record.
    ASSERT_EQ(detection->details.polish(),
              "Standardowy, nieszkodliwy plik testowy EICAR do walidacji silnika antywirusowego.");
    const InLanguage english(AppLanguage::english);
    EXPECT_EQ(GuardKitTexts::worded(detection->details),
              "Standard, harmless EICAR test file for validating the antivirus engine.");
}

TEST(GuardKitLabelsTest, ADetectionInAStartupEntryNamesTheEntryInEitherLanguage)
{
    QTemporaryDir folder(QDir::currentPath() + QStringLiteral("/entry-XXXXXX"));
    ASSERT_TRUE(folder.isValid());
    const platform::HostPaths paths(folder.filePath(QStringLiteral("root")),
                                    folder.filePath(QStringLiteral("home")));
    // Unlike in the test of planted entries, the program exists here and holds the sample, so the
    // finding comes from the detector and not from a missing file.
    const QString program = folder.filePath(QStringLiteral("home/.local/bin/fixture-sync"));
    write(program, eicarTestFile());
    write(paths.home(QStringLiteral(".config/autostart/fixture-sync.desktop")),
          "[Desktop Entry]\nType=Application\nName=Fixture Sync\nExec=" + program.toUtf8() + "\n");
    platform::FakeToolRunner runner;
    CodeSignValidator validator;
    const QList<PersistenceScanItem> items =
        PersistenceScanner(paths, runner, validator).scanAllSynchronously();
    const PersistenceScanItem* item = named(items, QStringLiteral("Autostart XDG: Fixture Sync"));
    ASSERT_TRUE(item);
    GuardHostServices services;
    // The real signature engine is run on the program that the entry starts.
    const auto detect = [](const QUrl& url) { return SignatureEngine().evaluateSynchronously(url); };
    const std::optional<GuardFinding> finding = GuardFindingBuilders::persistence(*item, services, detect);
    ASSERT_TRUE(finding);
    const QString written = finding->title.polish();
    // The title is the detection's name followed by the entry's name in brackets, and the checks
    // below rely on that shape.
    ASSERT_TRUE(written.endsWith(" (Autostart XDG: Fixture Sync)")) << "the record keeps the kit's name";
    // Everything before the first space, which is the detection's own name. It is taken from the
    // title and not written out, and the English title must carry it over unchanged while the
    // bracketed entry name is translated.
    const QString detection = written.section(QLatin1Char(' '), 0, 0);
    {
        const InLanguage english(AppLanguage::english);
        // Goes through the bare text on purpose: a title read back as a string must be worded as
        // well as one still held as a phrase.
        EXPECT_EQ(GuardKitTexts::worded(GuardSentence::fromPolish(written)),
                  detection + " (XDG autostart: Fixture Sync)");
    }
    const InLanguage polish(AppLanguage::polish);
    EXPECT_EQ(GuardKitTexts::worded(GuardSentence::fromPolish(written)), written);
}

TEST(GuardKitLabelsTest, TheGradeTheVerdictAndTheHelpersRefusalReadInTheScreensLanguage)
{
    SystemIntegrityReport report;
    report.overallScore = 75;
    // The grade comes from the same score that the report carries, so 75 and its grade belong
    // together as they would after a real check.
    report.securityGrade = SystemIntegritySentinel::gradeOf(75);
    ASSERT_EQ(report.securityGrade, "Dobra") << "the report keeps the kit's grade";
    NetworkConnectionItem socket;
    socket.verdict = NetworkFirewallVerdict::suspiciousThreat;
    // Built before any language is chosen in this test. The refusal holds a phrase and not a
    // finished text, which lets the same object answer in both languages later on.
    const HelperClientError refusal =
        HelperClientError::operationFailed(GuardSentence::of(GuardPhraseKind::helperNotListed));
    // The same refusal as a daemon of an earlier release writes it on the wire, in its Polish
    // text alone, read back once.
    const HelperClientError answered = HelperClientError::answered(
        HelperResponse::outcome(1, false, GuardPhrases::text(GuardPhraseKind::helperNotListed)), QString());
    // The refusal rebuilt from the daemon's Polish text must equal the one built from the kind.
    // Without that match the English screens would show the Polish text as it came.
    ASSERT_EQ(answered.sentence(), refusal.sentence());

    struct Case
    {
        AppLanguage language;
        QString grade;
        QString verdict;
        QString refusal;
    };
    const Case cases[] = {
        {AppLanguage::english, "75/100 • Good", "Network threat (block)",
         "Refused: the path is not on the list of mounted volumes."},
        {AppLanguage::polish, "75/100 • Dobra", "Zagrożenie sieciowe (Blokuj)",
         "Odmowa: ścieżka nie znajduje się na liście zamontowanych wolumenów."},
    };
    for (const Case& c : cases) {
        // Replaced on each pass, so the two rows run in their own language with the same report,
        // socket and refusals.
        const InLanguage language(c.language);
        // A prefix is compared, since the text may go on after the grade.
        EXPECT_TRUE(GuardDashboardPresenter::integrityScoreText(report).startsWith(c.grade))
            << GuardDashboardPresenter::integrityScoreText(report).toStdString();
        // The card is built inside the loop because its label is a finished text, worded in the
        // language of that moment.
        EXPECT_EQ(NetworkConnectionsPresenter::card(socket).verdictLabel, c.verdict);
        EXPECT_EQ(refusal.description(), c.refusal);
        EXPECT_EQ(answered.description(), c.refusal);
    }
}

} // namespace zelvix::test
