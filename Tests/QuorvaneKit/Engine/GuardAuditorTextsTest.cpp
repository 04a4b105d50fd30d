// The auditors' Polish verdicts (reasons, refusals, check states, detection titles) and the
// kinds they name, as the Guard screens show them: from the text tables in the interface
// language, and in Polish exactly as the kit writes them into its records.

#include "CodeSignStatus.h"
#include "GuardFindingBuilders.h"
#include "GuardFindingItem.h"
#include "GuardHostServices.h"
#include "guard-texts/GuardKindNames.h"
#include "guard-texts/GuardKitTexts.h"
#include "GuardPhrase.h"
#include "InLanguage.h"
#include "guard/RansomwarePresenter.h"
#include "SafetyError.h"
#include "SafetyGuard.h"
#include "SignatureEngine.h"
#include "SudoersIntegrityAuditor.h"
#include "guard/SudoersPresenter.h"
#include "guard/SystemExtensionsPresenter.h"
#include "TCCPermissionCategory.h"
#include "ThreatSamples.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace zelvix::test {
namespace {

// The first test runs from this kind up to kindCount. A kind added after it is covered without
// further work, while one placed before it is not, so the order of the enumeration matters.
constexpr auto firstAuditorKind = GuardPhraseKind::titleDetectionInFile;

// Makes one value for each %@ in the pattern, so two places give value-1 and value-2. The values
// differ so that a translation that drops one, or uses another twice in its place, is caught.
QStringList sampleValues(GuardPhraseKind kind)
{
    QStringList values;
    const int places = int(GuardPhrases::pattern(kind).count(QStringLiteral("%@")));
    for (int i = 0; i < places; ++i)
        values << QStringLiteral("value-%1").arg(i + 1);
    return values;
}

// Creates the parent folders first, since the planted paths lie in folders that do not exist yet.
// A failed assertion here leaves only this helper and the calling test goes on, so callers check
// their results themselves.
void write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(GuardAuditorTextsTest, EveryAuditorSentenceShowsInEnglishAndExactlyAsWrittenInPolish)
{
    for (int i = int(firstAuditorKind); i < GuardPhrases::kindCount; ++i) {
        const QStringList values = sampleValues(GuardPhraseKind(i));
        // Builds the Polish sentence as a record would hold it. fromPolish then has to recognise
        // the kind and its values from that text alone, and worded has to say it in the current
        // language.
        const QString written = GuardPhrases::text(GuardPhraseKind(i), values);
        {
            // The block ends this English setting before the Polish one below is created.
            const InLanguage english(AppLanguage::english);
            const QString shown = GuardKitTexts::worded(GuardSentence::fromPolish(written));
            // A sentence that is not recognised comes back unchanged in Polish, so a difference
            // from the written text shows that it was matched and translated.
            EXPECT_NE(shown, written) << i << ": " << written.toStdString();
            EXPECT_FALSE(shown.contains(QStringLiteral("%@"))) << shown.toStdString();
            for (const QString& value : values)
                EXPECT_TRUE(shown.contains(value)) << shown.toStdString();
        }
        const InLanguage polish(AppLanguage::polish);
        // In Polish the round trip must give back the stored text character for character.
        EXPECT_EQ(GuardKitTexts::worded(GuardSentence::fromPolish(written)), written) << i;
    }
}

TEST(GuardAuditorTextsTest, SentencesOfEarlierRecordsShowInEnglish)
{
    const InLanguage english(AppLanguage::english);
    // Uses the display name itself, so the stored sentence below carries the same signature
    // wording as the kit's table.
    const QString adHoc = CodeSignStatuses::displayName(CodeSignStatus::adHoc);
    struct Case
    {
        QString stored;
        QString shown;
    };
    // Stored texts are written out by hand here, so a change to a Polish pattern that no longer
    // matches older records fails. Paths, commands and system messages such as "Brak miejsca" pass
    // through as they are, while wording of the kit's own inside a value, such as "(pusta
    // ścieżka)", is translated.
    const Case cases[] = {
        {"EICAR.Standard.Antivirus.TestFile w eicar.com", "EICAR.Standard.Antivirus.TestFile in eicar.com"},
        {"Plik sudoers nie należy do użytkownika root (UID: 501). Ryzyko eskalacji uprawnień!",
         "File sudoers is not owned by the root user (UID: 501). Risk of privilege escalation!"},
        {"Plik wykonywalny zamaskowany jako dokument: faktura.pdf.app (oszukańcze rozszerzenie: .pdf).",
         "Executable file disguised as a document: faktura.pdf.app (deceptive extension: .pdf)."},
        // A signature verdict the kit names inside a reason is named as the screens name it.
        {"Kext podpisany certyfikatem bez zaufania Apple: " + adHoc + ".",
         "Kext signed with a certificate Apple does not trust: " + GuardKindNames::of(CodeSignStatus::adHoc) +
             "."},
        {"Niepodpisana lub niezaufana aplikacja posiada uprawnienie: " +
             TCCPermissionCategories::displayName(TCCPermissionCategory::camera) +
             ". Potencjalne ryzyko szpiegowania.",
         "An unsigned or untrusted application holds the permission: " +
             GuardKindNames::of(TCCPermissionCategory::camera) + ". A potential spying risk."},
        // A threat name with a space is no engine's: the sentence is not one of the kit's.
        {"Trojan Generic w pliku", "Trojan Generic w pliku"},
        {"Osierocony wpis persystencji: wskazany plik binarny nie istnieje na dysku.",
         "Orphaned persistence entry: the program it names does not exist on disk."},
        {"Zadanie cron wykonuje interpreter lub pobiera dane z sieci: * * * * * curl x | sh",
         "The cron job runs an interpreter or downloads data from the network: * * * * * curl x | sh"},
        // A check read from this system's own facility names what it read.
        {"Włączone (dm-crypt: /, /home)", "Enabled (dm-crypt: /, /home)"},
        {"Włączone (Dane chronione algorytmem XTS-AES-128)", "Enabled (data protected with XTS-AES-128)"},
        // A vault error names what failed beneath it.
        {"Błąd wejścia/wyjścia: Nie udało się przenieść pliku do kwarantanny: /home/u/x: Brak miejsca",
         "Input/output error: Could not move the file to quarantine: /home/u/x: Brak miejsca"},
        {"Nieprawidłowa ścieżka pliku lub zawiera niedozwolone znaki NULL: (pusta ścieżka)",
         "Invalid file path, or it holds forbidden NULL characters: (empty path)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GuardKitTexts::worded(GuardSentence::fromPolish(c.stored)), c.shown)
            << c.stored.toStdString();
}

TEST(GuardAuditorTextsTest, AQuickScanDetectionOfAPlantedFileIsTitledInEitherLanguage)
{
    QTemporaryDir folder(QDir::currentPath() + QStringLiteral("/quick-XXXXXX"));
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("eicar.com"));
    // The planted file holds the standard antivirus test content, which gives the signature engine
    // something to detect without real malware.
    write(path, eicarTestFile());
    const QUrl url = QUrl::fromLocalFile(path);
    const std::optional<DetectionResult> detection = SignatureEngine().evaluateSynchronously(url);
    // Must hold before the result is dereferenced below; it also fails if the file could not be
    // written.
    ASSERT_TRUE(detection.has_value());
    GuardHostServices services;
    const GuardFinding finding = GuardFindingBuilders::quickFile(url, *detection, services);
    // The finding stores its title in Polish whatever language is shown later, so this check needs
    // no language setting.
    ASSERT_EQ(finding.title.polish(), "EICAR.Standard.Antivirus.TestFile w eicar.com")
        << "the record keeps the kit's text";
    // One item is built before either language is chosen and then asked in both, so title() has to
    // choose its wording at each call and not when the item is created.
    const GuardFindingItem item(finding);
    {
        const InLanguage english(AppLanguage::english);
        EXPECT_EQ(item.title(), "EICAR.Standard.Antivirus.TestFile in eicar.com");
    }
    const InLanguage polish(AppLanguage::polish);
    EXPECT_EQ(item.title(), finding.title.polish());
}

TEST(GuardAuditorTextsTest, ARealSudoersAuditOfAPlantedRuleFileShowsInEitherLanguage)
{
    QTemporaryDir folder(QDir::currentPath() + QStringLiteral("/sudoers-XXXXXX"));
    ASSERT_TRUE(folder.isValid());
    const platform::HostPaths paths(folder.filePath(QStringLiteral("root")),
                                    folder.filePath(QStringLiteral("home")));
    // Maps the system path of the sudoers file into the temporary root, so the audit reads the
    // planted copy and the real file stays untouched.
    const QString host = paths.map(SudoersIntegrityAuditor::sudoersFile);
    // Three faults are planted: this rule, an owner with UID 501 and the mode 0660. Each should
    // produce one threat.
    write(host, "bob ALL=(ALL) NOPASSWD: ALL\n");
    // Giving a file to another user needs root privileges on Linux, so the test stops here when
    // run as an ordinary user.
    ASSERT_EQ(::chown(QFile::encodeName(host).constData(), 501, 0), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(host).constData(), 0660), 0);
    // The signing callback returns a default report, so no real signature is checked.
    const SudoersIntegrityReport report = SudoersIntegrityAuditor(paths, [](const QString&) {
                                              return CodeSigningReport();
                                          }).auditSudoersAndPrivilegedHelpers();
    // The row checks below rely on this count and on the order: owner, write permission, then the
    // rule.
    ASSERT_EQ(report.sudoersThreats.size(), 3);
    const QList<SudoersThreatRow> written = SudoersPresenter::content(report).rows;
    {
        const InLanguage english(AppLanguage::english);
        // The rows are built again from the same report under each language, so the wording
        // depends on the language in force when content() runs.
        const QList<SudoersThreatRow> rows = SudoersPresenter::content(report).rows;
        ASSERT_EQ(rows.size(), 3);
        EXPECT_EQ(rows[0].issue, "Wrong owner of the sudoers file");
        EXPECT_EQ(rows[0].details,
                  "File sudoers is not owned by the root user (UID: 501). Risk of privilege escalation!");
        EXPECT_EQ(rows[1].issue, "Write permission restriction violated");
        EXPECT_EQ(rows[1].details,
                  "File sudoers is writable by its group or others (0660). It should be 0440!");
        EXPECT_EQ(rows[2].issue, "NOPASSWD: ALL directive");
        EXPECT_EQ(
            rows[2].details,
            "A rule allows running any command as root without a password: 'bob ALL=(ALL) NOPASSWD: ALL'");
    }
    const InLanguage polish(AppLanguage::polish);
    const QList<SudoersThreatRow> rows = SudoersPresenter::content(report).rows;
    ASSERT_EQ(rows.size(), 3);
    // In Polish each row must repeat its record exactly and in the same order.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].issue, report.sudoersThreats[i].issueType.polish());
        EXPECT_EQ(rows[i].details, report.sudoersThreats[i].details.polish());
    }
    // Compares with a literal as well, since the loop above would still pass if the record and the
    // row were wrong in the same way.
    EXPECT_EQ(rows[0].details,
              "Plik sudoers nie należy do użytkownika root (UID: 501). Ryzyko eskalacji uprawnień!");
}

TEST(GuardAuditorTextsTest, TheSafetyGuardsRealRefusalsShowInEitherLanguage)
{
    const SafetyGuard& guard = SafetyGuard::shared();
    // Returns a copy of the refusal so that it can be worded later in both languages, or nullopt
    // if the path was accepted. Another type of exception is not caught and fails the test.
    const auto refusalOf = [&](const QString& path) -> std::optional<SafetyError> {
        try {
            guard.validateLocalPath(path);
        } catch (const SafetyError& refusal) {
            return refusal;
        }
        return std::nullopt;
    };
    // Two spaces are refused like an empty path, and the message says so with "(pusta ścieżka)" in
    // place of invisible text.
    const std::optional<SafetyError> empty = refusalOf(QStringLiteral("  "));
    const std::optional<SafetyError> system = refusalOf(QStringLiteral("/usr/bin/ls"));
    // Both paths must have been refused before either optional is dereferenced.
    ASSERT_TRUE(empty && system);
    ASSERT_EQ(empty->description(),
              "Nieprawidłowa ścieżka pliku lub zawiera niedozwolone znaki NULL: (pusta ścieżka)");
    {
        const InLanguage english(AppLanguage::english);
        EXPECT_EQ(GuardKitTexts::worded(empty->sentence()),
                  "Invalid file path, or it holds forbidden NULL characters: (empty path)");
        // Only the start and the path at the end are checked, so the reason between them can be
        // reworded without breaking this test.
        const QString worded = GuardKitTexts::worded(system->sentence());
        EXPECT_TRUE(worded.startsWith(QStringLiteral("Operation blocked: "))) << worded.toStdString();
        EXPECT_TRUE(worded.endsWith(QStringLiteral("/usr/bin/ls")));
    }
    const InLanguage polish(AppLanguage::polish);
    EXPECT_EQ(GuardKitTexts::worded(empty->sentence()), empty->description());
    EXPECT_EQ(GuardKitTexts::worded(system->sentence()), system->description());
}

TEST(GuardAuditorTextsTest, ExtensionAndRansomwareKindsAreNamedInEitherLanguage)
{
    SystemExtensionItem kext;
    kext.kind = SystemExtensionKind::kernelExtension;
    RansomwareAuditResult result;
    RansomwareThreatItem note;
    note.indicatorType = RansomwareIndicatorType::ransomNote;
    // The list stores a copy of the item, so a later change to note has no effect until the list
    // is assigned again.
    result.threats = {note};
    {
        const InLanguage english(AppLanguage::english);
        EXPECT_EQ(SystemExtensionsPresenter::row(kext).kindLabel, "Legacy kernel extension (kext)");
        // value(0) gives a default row when the list is empty, so a missing row fails the
        // comparison instead of reading out of bounds.
        EXPECT_EQ(RansomwarePresenter::content(result).rows.value(0).indicatorLabel,
                  "Ransom note");
    }
    const InLanguage polish(AppLanguage::polish);
    // Goes through allCases, so a kind added there is checked as well. In Polish the label must
    // equal the raw value.
    for (SystemExtensionKind kind : SystemExtensionKinds::allCases) {
        SystemExtensionItem item;
        item.kind = kind;
        EXPECT_EQ(SystemExtensionsPresenter::row(item).kindLabel, SystemExtensionKinds::rawValue(kind));
    }
    for (RansomwareIndicatorType type : RansomwareIndicatorTypes::allCases) {
        note.indicatorType = type;
        // Assigned anew on each pass, because the list still holds the copy with the previous
        // type.
        result.threats = {note};
        EXPECT_EQ(RansomwarePresenter::content(result).rows.value(0).indicatorLabel,
                  RansomwareIndicatorTypes::rawValue(type));
    }
}

} // namespace zelvix::test
