// The security kit's Polish sentences (finding titles, live alerts, privacy-watch events,
// grant resets, the baseline comparison) as the screens show them: from the text tables in
// the interface language, and in Polish exactly as the kit writes them into its records.

#include "guard/BrowserExtensionsPresenter.h"
#include "guard/ConfigurationProfilesPresenter.h"
#include "guard/DNSIntegrityPresenter.h"
#include "guard/DylibAuditPresenter.h"
#include "DylibThreatCategory.h"
#include "GuardControllerFixture.h"
#include "GuardDashboardAlertItem.h"
#include "GuardFindingBuilders.h"
#include "GuardFindingItem.h"
#include "GuardJson.h"
#include "guard-texts/GuardKindNames.h"
#include "guard-texts/GuardKitTexts.h"
#include "GuardPhrase.h"
#include "GuardSentence.h"
#include "GuardPresenters.h"
#include "GuardScreenPresenters.h"
#include "HardeningAuditReport.h"
#include "guard/GuardScanPresenter.h"
#include "guard/HardwareSentinelPresenter.h"
#include "InLanguage.h"
#include "guard/NetworkConnectionsPresenter.h"
#include "PrivacySentinel.h"
#include "guard/ProcessTreePresenter.h"
#include "guard/QuarantineGatekeeperPresenter.h"
#include "guard/SudoersPresenter.h"
#include "guard/SystemExtensionsPresenter.h"
#include "TCCPermissionCategory.h"
#include "guard/TCCPermissionsPresenter.h"
#include "guard/USBVolumesPresenter.h"
#include "TestEnvironment.h"

namespace zelvix::test {
namespace {

// Values the kit could write: its own Polish names where a sentence names one of its kinds.
QStringList kitValues(GuardPhraseKind kind)
{
    QStringList values;
    // One value is made for each "%@" in the kind's pattern: a pattern with two places gets name-1
    // and name-2, and a pattern with none leaves the list empty.
    const int places = int(GuardPhrases::pattern(kind).count(QStringLiteral("%@")));
    // The numbers keep the values apart, so a sentence that swapped two places or repeated one
    // would differ from the expected text.
    for (int i = 0; i < places; ++i)
        values << QStringLiteral("name-%1").arg(i + 1);
    // Where a place holds a name of the kit's own, a made-up name-1 would not exercise the wording
    // of that name, so the place gets a real one. The assignments index straight into the list: a
    // kind may be listed here only if its pattern has that many places, one for values[0] and two
    // for values[1], because QStringList does not grow on indexing.
    switch (kind) {
    case GuardPhraseKind::titleUntrustedPermissionApp:
    case GuardPhraseKind::resetForAllPrograms:
    case GuardPhraseKind::resetForProgram:
    case GuardPhraseKind::resetFailed:
        values[0] = TCCPermissionCategories::displayName(TCCPermissionCategory::screenCapture);
        break;
    case GuardPhraseKind::titleLibraryThreat:
        values[0] = DylibThreatCategories::rawValue(DylibThreatCategory::loadedFromTemporaryDir);
        break;
    case GuardPhraseKind::alertDeviceTitle:
        values[0] = PrivacyDeviceTypes::displayName(PrivacyDeviceType::camera);
        break;
    // The message names the device in its second place, unlike the title above; its first place
    // keeps name-1.
    case GuardPhraseKind::alertDeviceMessage:
        values[1] = PrivacyDeviceTypes::displayName(PrivacyDeviceType::microphone);
        break;
    default:
        break;
    }
    return values;
}

// Builds a report of the given size from default-constructed items. The summary tests compare
// nothing but the counts, so the items need no content, and a count of 0 leaves its list empty.
BaselineDiffReport changes(int added, int modified, int removed)
{
    BaselineDiffReport report;
    for (int i = 0; i < added; ++i)
        report.addedItems.append(PersistenceScanItem());
    for (int i = 0; i < modified; ++i)
        report.modifiedItems.append(BaselineModifiedItem());
    for (int i = 0; i < removed; ++i)
        report.removedItems.append(PersistenceScanItem());
    return report;
}

} // namespace

// Takes each kind through a full circle: the kit's Polish text is written, read back by fromPolish
// and worded again with Polish as the interface language. Any kind whose Polish table entry strays
// from the kit's pattern by a single character fails here.
TEST(GuardKitTextsTest, InPolishEveryKitSentenceShowsExactlyAsTheKitWroteIt)
{
    const InLanguage polish(AppLanguage::polish);
    // The cast from an index to a kind needs the enum's values to run from 0 without gaps up to
    // kindCount.
    for (int i = 0; i < GuardPhrases::kindCount; ++i) {
        const QString written = GuardPhrases::text(GuardPhraseKind(i), kitValues(GuardPhraseKind(i)));
        // EXPECT lets the loop go on after a mismatch, so one run reports each differing kind; the
        // printed index tells which one it was.
        EXPECT_EQ(GuardKitTexts::worded(GuardSentence::fromPolish(written)), written) << i;
    }
    // What the kit did not write stays as it is.
    EXPECT_EQ(GuardKitTexts::worded(GuardSentence::fromPolish(QStringLiteral("Trojan.Agent (launchd)"))),
              "Trojan.Agent (launchd)");
}

// A record's sentence is worded from its kind: per kind and language, the words the stored
// Polish text gave when read back, and in Polish that text itself.
TEST(GuardKitTextsTest, EveryKindIsWordedFromTheRecordAsItsStoredTextWas)
{
    // French stands for an interface language without Polish text, so the equality of the two
    // routes is also checked where the wording is neither the kit's own nor asked for as English.
    for (AppLanguage language : {AppLanguage::english, AppLanguage::polish, AppLanguage::french}) {
        const InLanguage shown(language);
        for (int i = 0; i < GuardPhrases::kindCount; ++i) {
            const auto kind = GuardPhraseKind(i);
            const QStringList values = kitValues(kind);
            const QString written = GuardPhrases::text(kind, values);
            // This is the direct route, from kind and values, with no reading of the text. The
            // check below compares it with the indirect one, which parses the written Polish
            // through fromPolish.
            const QString worded = GuardKitTexts::worded(GuardSentence::of(kind, values));
            // Where the text reads back as this sentence (a loose pattern's text may read as
            // none, which the kind alone still words).
            if (GuardPhrases::read(written) == GuardPhrase{kind, values})
                EXPECT_EQ(worded, GuardKitTexts::worded(GuardSentence::fromPolish(written))) << i;
            // In Polish this check covers each kind, including those the condition above leaves
            // out, because it needs the written text alone and no reading back.
            if (language == AppLanguage::polish)
                EXPECT_EQ(worded, written) << i;
        }
    }
    const InLanguage english(AppLanguage::english);
    // The value passed in is itself a kit sentence, already in Polish. Wording has to go down into
    // it: translating the outer pattern alone would leave the Polish name of the unit inside an
    // English title. The innermost value, miner.service, stays as it is.
    const GuardSentence nested = GuardSentence::of(
        GuardPhraseKind::titleOrphanedEntry,
        {GuardPhrases::text(GuardPhraseKind::nameSystemdUnit, {QStringLiteral("miner.service")})});
    EXPECT_EQ(GuardKitTexts::worded(nested), "Orphaned entry: systemd service: miner.service");
    // A plain sentence has no kind to look up, so its text comes out unchanged even in English.
    EXPECT_EQ(GuardKitTexts::worded(GuardSentence::plain(QStringLiteral("Trojan.Test"))), "Trojan.Test");
}

TEST(GuardKitTextsTest, AFindingTitleBuiltFromNamesShowsInEnglishAndInPolish)
{
    // The builder takes the pid and the name into the title, here 4711 and sh; the path does not
    // appear in it.
    ProcessTreeNode node;
    node.pid = 4711;
    node.name = QStringLiteral("sh");
    node.executablePath = QStringLiteral("/tmp/x/sh");
    const GuardFinding finding = GuardFindingBuilders::process(node);
    // The stored text is checked before any screen wording. ASSERT ends the test here, since the
    // comparisons below would say little if the record itself were different.
    ASSERT_EQ(finding.title.polish(), "Podejrzany proces [PID 4711]: sh") << "the record keeps the kit's text";
    // The item is made once, before a language is set, and then shown in both. That works only if
    // the title is worded when it is asked for; a text fixed at construction would fail one of the
    // two languages.
    const GuardFindingItem item(finding);
    GuardPresenters presenters;
    {
        // The block ends the English setting before the Polish one begins. The other tests with
        // two languages use the same arrangement, so a new check must go inside the scope of the
        // language it expects.
        const InLanguage english(AppLanguage::english);
        EXPECT_EQ(item.title(), "Suspicious process [PID 4711]: sh");
        EXPECT_EQ(presenters.findingCard(item, false).title, "Suspicious process [PID 4711]: sh");
    }
    const InLanguage polish(AppLanguage::polish);
    EXPECT_EQ(presenters.findingCard(item, false).title, "Podejrzany proces [PID 4711]: sh");
}

TEST(GuardKitTextsTest, AStoredFindingIsWordedInEitherLanguageFromTheSameRecord)
{
    // A record of the earlier form, as a file holds it: only the Polish title.
    QFile file(fixturePath(QStringLiteral("GuardModels/GuardFinding-earlier.json")));
    // A file that failed to open would hand an empty buffer to the decoder, so the test stops here
    // with the real cause.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const GuardFinding earlier = GuardJson::decode<GuardFinding>(file.readAll());
    // Written again and read back, it words itself from the kind it now stores.
    const GuardFinding stored = GuardJson::decode<GuardFinding>(GuardJson::encode(earlier));
    // The earlier record held no kind, so this value can only come from reading its Polish title.
    // It must also survive the second encoding, which is why the check is made on the stored copy
    // and not on the first decoded one.
    ASSERT_EQ(stored.title.kind, GuardPhraseKind::titleOrphanedEntry);
    const GuardFindingItem item(stored);
    {
        const InLanguage english(AppLanguage::english);
        EXPECT_EQ(item.title(), "Orphaned entry: systemd service: miner.service");
    }
    const InLanguage polish(AppLanguage::polish);
    EXPECT_EQ(item.title(), "Osierocony wpis: Usługa systemd: miner.service");
    // The literal above fixes the exact words; this line ties them to the record, so the Polish
    // screen and the stored text cannot drift apart unnoticed.
    EXPECT_EQ(item.title(), stored.title.polish());
}

TEST(GuardKitTextsTest, AVolumeThreatsReasonIsWordedFromItsKind)
{
    USBThreatItem threat;
    threat.fileName = QStringLiteral("AUTORUN.INF");
    // This reason takes no values: the kind alone carries the whole sentence, and the file name
    // stays in its own field.
    threat.description = GuardSentence::of(GuardPhraseKind::reasonVolumeAutorun);
    USBVolumeScanResult volume;
    volume.volumeName = QStringLiteral("KINGSTON");
    volume.threats = {threat};
    // The card is built anew on each call, so it is worded in the language in force at that
    // moment. value(0) gives an empty item when the list has none, which turns a missing threat
    // into a failed comparison instead of an access out of range.
    const auto line = [&] { return USBVolumesPresenter::card(volume).threats.value(0).description; };
    {
        const InLanguage english(AppLanguage::english);
        EXPECT_EQ(line(), "An autorun file was found on an external volume. It may be an attempt to run "
                          "malicious code automatically.");
    }
    const InLanguage polish(AppLanguage::polish);
    // The expected text is taken from the record, so a change to the kit's Polish sentence needs
    // no edit here; the English one above is spelled out and does.
    EXPECT_EQ(line(), threat.description.polish());
}

TEST(GuardKitTextsTest, AnExtensionsReasonsAreWordedFromTheirKinds)
{
    SystemExtensionItem item;
    item.name = QStringLiteral("Foo.systemextension");
    item.isSuspicious = true;
    item.suspiciousReasons = {GuardSentence::of(GuardPhraseKind::reasonSystemExtensionOrphaned)};
    {
        const InLanguage english(AppLanguage::english);
        // The presenter puts the bullet in front of each reason. It belongs to the line and not to
        // the sentence, so the Polish check below has to add it to the record's text before
        // comparing.
        EXPECT_EQ(SystemExtensionsPresenter::row(item).reasonLines,
                  QStringList{"• The extension may be orphaned (no matching application in /Applications)."});
    }
    const InLanguage polish(AppLanguage::polish);
    EXPECT_EQ(SystemExtensionsPresenter::row(item).reasonLines,
              QStringList{QStringLiteral("• ") + item.suspiciousReasons[0].polish()});
}

TEST(GuardKitTextsTest, ADownloadsReasonsAreWordedFromTheirKinds)
{
    QuarantineAuditItem item;
    item.fileName = QStringLiteral("tool.sh");
    item.isSuspicious = true;
    // One reason is expected to give exactly one line. The lists are compared whole, so an extra
    // or missing line fails as well as a different wording.
    item.suspiciousReasons = {GuardSentence::of(GuardPhraseKind::reasonDownloadUnsigned)};
    {
        const InLanguage english(AppLanguage::english);
        EXPECT_EQ(QuarantineGatekeeperPresenter::card(item).reasonLines,
                  QStringList{"• The quarantined file has no digital signature from Apple or a developer."});
    }
    const InLanguage polish(AppLanguage::polish);
    EXPECT_EQ(QuarantineGatekeeperPresenter::card(item).reasonLines,
              QStringList{QStringLiteral("• ") + item.suspiciousReasons[0].polish()});
}

TEST(GuardKitTextsTest, AProfilesReasonsAreWordedFromTheirKinds)
{
    ConfigurationProfileItem profile;
    profile.profileName = QStringLiteral("Filter");
    profile.isSuspicious = true;
    profile.suspiciousReasons = {GuardSentence::of(GuardPhraseKind::reasonProfileContentFilter)};
    {
        const InLanguage english(AppLanguage::english);
        // Unlike the extension and download rows, this card hands its reasons over without a
        // bullet, one string for each sentence.
        EXPECT_EQ(ConfigurationProfilesPresenter::card(profile).reasons,
                  QStringList{"The profile configures a network content filter (WebContentFilter). Third-party "
                              "software may censor or modify packets."});
    }
    const InLanguage polish(AppLanguage::polish);
    // GuardSentences::polish gives the Polish texts as a list in the order of the reasons, so both
    // the words and their order are compared.
    EXPECT_EQ(ConfigurationProfilesPresenter::card(profile).reasons, GuardSentences::polish(profile.suspiciousReasons));
}

// The sudo rules' own problems are worded from their kinds in GuardAuditorTextsTest, over the real auditor.
TEST(GuardKitTextsTest, APrivilegedHelpersReasonsAreWordedFromTheirKinds)
{
    PrivilegedHelperItem helper;
    helper.name = QStringLiteral("com.example.vpn");
    helper.isSuspicious = true;
    // Two reasons are needed to show how they are joined; with one, the separator would never
    // appear.
    helper.reasons = {GuardSentence::of(GuardPhraseKind::reasonHelperUnsigned),
                      GuardSentence::of(GuardPhraseKind::reasonHelperOrphaned)};
    // The report's first list stays empty, so the helper gives the only row and the whole list of
    // rows can be compared.
    const SudoersIntegrityReport helpers{{}, {helper}};
    {
        const InLanguage english(AppLanguage::english);
        // Both reasons go into one cell, worded one by one and then joined with "; ". The first
        // sentence keeps its own full stop, which is why the expected text reads "signature.;
        // Possibly".
        EXPECT_EQ(SudoersPresenter::content(helpers).rows,
                  (QList<SudoersThreatRow>{
                      {"com.example.vpn",
                       "The privileged daemon in /Library/PrivilegedHelperTools has no digital signature.; Possibly "
                       "orphaned root daemon (no configuration file of its own in /Library/LaunchDaemons)."}}));
    }
    const InLanguage polish(AppLanguage::polish);
    EXPECT_EQ(SudoersPresenter::content(helpers).rows,
              (QList<SudoersThreatRow>{
                  {"com.example.vpn", GuardSentences::polish(helper.reasons).join(QStringLiteral("; "))}}));
}

TEST(GuardKitTextsTest, AnAuditorsReasonsShowInEnglishAndInPolish)
{
    ProcessTreeNode node;
    node.pid = 77;
    node.name = QStringLiteral("agent");
    node.isSuspicious = true;
    // The three reasons cover three cases: a pattern with two values, a value that itself ends in
    // parentheses, and a plain text without a kind. The last one must stay in Polish even on the
    // English screen, because there is nothing to translate it from.
    node.suspiciousReasons = {
        GuardSentence::of(GuardPhraseKind::reasonShellFromApp, {"Mail", "sh"}),
        GuardSentence::of(GuardPhraseKind::reasonDeletedProgram, {"/tmp/agent (deleted)"}),
        GuardSentence::plain(QStringLiteral("Reguła spoza kitu")),
    };
    {
        const InLanguage english(AppLanguage::english);
        EXPECT_EQ(ProcessTreePresenter::card(node).reasons,
                  QStringList({"Dangerous execution chain anomaly: app 'Mail' started shell 'sh' (possible RCE "
                               "exploit / malicious attachment).",
                               "Process runs from a deleted file: /tmp/agent (deleted)", "Reguła spoza kitu"}));
    }
    const InLanguage polish(AppLanguage::polish);
    EXPECT_EQ(ProcessTreePresenter::card(node).reasons,
              QStringList({"Niebezpieczna anomalia łańcucha wykonania: aplikacja 'Mail' uruchomiła powłokę 'sh' "
                           "(potencjalny exploit RCE / złośliwy załącznik).",
                           "Proces wykonuje się z usuniętego pliku: /tmp/agent (deleted)", "Reguła spoza kitu"}));
}

// A title that names one of the kit's own sentences words it too; a file's name stays as it is,
// even where it reads like a reason.
TEST(GuardKitTextsTest, ATitleNamingTheKitsOwnSentenceWordsItInEitherLanguage)
{
    // withValues takes sentences where of() takes strings, so a value keeps its own kind inside
    // the title. Here the inner sentence is worded through that kind, and not by recognising its
    // Polish text.
    const GuardSentence sudoers = GuardSentence::withValues(
        GuardPhraseKind::titleSudoersViolation, {GuardSentence::of(GuardPhraseKind::sudoersIssueNopasswd)});
    // The file name has parentheses of its own, as does the title around its reason. With the two
    // values kept apart, nothing has to guess which parenthesis opens the reason.
    const GuardSentence download = GuardSentence::withValues(
        GuardPhraseKind::titleQuarantineReason,
        {GuardSentence::plain(QStringLiteral("tool (1).pkg")),
         GuardSentence::of(GuardPhraseKind::reasonDownloadUnsigned)});
    // The file name and the reason have the same Polish words, and the two differ only in being
    // plain or having a kind. In English the first stays "Podejrzany obiekt" and the second
    // becomes "Suspicious object"; a lookup by text would have changed both.
    const GuardSentence unexplained = GuardSentence::withValues(
        GuardPhraseKind::titleQuarantineReason,
        {GuardSentence::plain(QStringLiteral("Podejrzany obiekt")),
         GuardSentence::of(GuardPhraseKind::reasonDownloadSuspiciousObject)});
    const struct
    {
        // The expected texts are UTF-8 bytes, so they pass through fromUtf8 before each comparison
        // to keep the Polish letters.
        GuardSentence sentence;
        const char* english;
        const char* polish;
    } cases[] = {
        {sudoers, "Sudoers violation: NOPASSWD: ALL directive", "Naruszenie Sudoers: Dyrektywa NOPASSWD: ALL"},
        {download, "Quarantine: tool (1).pkg (The quarantined file has no digital signature from Apple or a developer.)",
         "Kwarantanna: tool (1).pkg (Plik z kwarantanny nie posiada żadnego podpisu cyfrowego Apple ani dewelopera.)"},
        {unexplained, "Quarantine: Podejrzany obiekt (Suspicious object)", "Kwarantanna: Podejrzany obiekt (Podejrzany obiekt)"},
    };
    for (const auto& c : cases) {
        // Several checks share one loop body; the trace adds the case's English text to a failure
        // message, so it is clear which case it came from.
        SCOPED_TRACE(c.english);
        {
            const InLanguage english(AppLanguage::english);
            EXPECT_EQ(GuardKitTexts::worded(c.sentence), QString::fromUtf8(c.english));
        }
        const InLanguage polish(AppLanguage::polish);
        EXPECT_EQ(GuardKitTexts::worded(c.sentence), QString::fromUtf8(c.polish));
        // The line above checks what the screen shows, this one what the record gives as its
        // Polish text. Both must match the same literal.
        EXPECT_EQ(c.sentence.polish(), QString::fromUtf8(c.polish));
    }
}

// An installer signed by a certificate it does not name says so in the interface language; a
// named certificate stays as printed, whatever its words.
TEST(GuardKitTextsTest, AnInstallersUnnamedCertificateIsWordedAndANamedOneStaysAsPrinted)
{
    // The value ends before the sentence's final full stop, so it is exactly "Nieznany", the word
    // the kit puts in when the certificate has no name.
    const QString unnamed =
        QStringLiteral("Podpis cyfrowy instalatora pochodzi z niezaufanego lub wycofanego certyfikatu: Nieznany.");
    // Here the value is "Nieznany Sp. z o.o.", which begins with the same word and ends with a
    // full stop of its own, hence the two at the end. Only a match on the whole value keeps this
    // apart from the unnamed case; a match on its beginning would turn part of a company's name
    // into "Unknown".
    const QString named = QStringLiteral(
        "Podpis cyfrowy instalatora pochodzi z niezaufanego lub wycofanego certyfikatu: Nieznany Sp. z o.o..");
    const InLanguage english(AppLanguage::english);
    EXPECT_EQ(GuardKitTexts::worded(GuardSentence::fromPolish(unnamed)),
              "The installer's digital signature comes from an untrusted or revoked certificate: Unknown.");
    EXPECT_EQ(GuardKitTexts::worded(GuardSentence::fromPolish(named)),
              "The installer's digital signature comes from an untrusted or revoked certificate: Nieznany Sp. "
              "z o.o..");
}

TEST(GuardKitTextsTest, TheDashboardShowsALiveAlertInFrenchAndInPolish)
{
    // The order matters, since the checks below ask for the alerts by row: 0 is the detected
    // threat and 1 the installer.
    const QList<RealTimeSecurityAlert> alerts{
        RealTimeSecurityAlerts::threatDetected(QUuid::createUuid(), QDateTime::currentDateTimeUtc(),
                                               QUrl::fromLocalFile("/home/u/Downloads/evil.sh")),
        RealTimeSecurityAlerts::suspiciousInstaller(
            QUuid::createUuid(), QDateTime::currentDateTimeUtc(),
            QUrl::fromLocalFile("/home/u/Downloads/Setup.pkg"), ThreatSeverity::high,
            {GuardSentence::fromPolish(QStringLiteral("Pakiet niepodpisany."))}),
    };
    GuardPresenters presenters;
    // The presenter is asked again on each call, so the same alerts come out in the language set
    // at that time. Title and message are joined into one string so that one comparison covers
    // both; a missing row would give just " | ".
    const auto shown = [&](int row) {
        const QList<GuardDashboardAlertItem> rows = presenters.dashboardAlerts(GuardAlertList(alerts)).shown;
        const GuardDashboardAlertItem alert = rows.value(row);
        return alert.title + " | " + alert.message;
    };
    {
        // French leaves the security module to English.
        const InLanguage french(AppLanguage::french);
        EXPECT_EQ(shown(0), "Threat detected in real time | Suspicious or unsigned item detected: evil.sh");
        // The reason is worded on its own after the alert's sentence. Its text is not one of the
        // kit's patterns, so it stays Polish here while the words around it change.
        EXPECT_EQ(shown(1), "Suspicious installer package | Suspicious installer detected: Setup.pkg. "
                            "Pakiet niepodpisany.");
    }
    const InLanguage polish(AppLanguage::polish);
    EXPECT_EQ(shown(0), "Wykryto zagrożenie w czasie rzeczywistym | "
                        "Wykryto podejrzany lub niepodpisany element: evil.sh");
    // For the installer the expected text comes from the alert itself, so the screen must show the
    // stored title and message without any change.
    EXPECT_EQ(shown(1), alerts[1].title.polish() + " | " + alerts[1].message.polish());
}

TEST(GuardKitTextsTest, ThePrivacyWatchsOwnNamesShowInEnglishAndInPolish)
{
    PrivacyAccessEvent microphone;
    microphone.deviceType = PrivacyDeviceType::microphone;
    // The label and the application name are the watch's own sentences with their kinds, not names
    // reported by a device or a process; that is why they may be translated.
    microphone.deviceName = PrivacySentinel::microphoneLabel;
    microphone.processName = PrivacySentinel::unknownApplication;
    // QDateTime takes a date and a time without a zone as local time, so the rows expect the same
    // 14:05:09 after storing and reading back, whatever zone the test runs in.
    microphone.timestamp = QDateTime(QDate(2026, 3, 1), QTime(14, 5, 9));
    // As the watch's list stored it and read it back.
    microphone = GuardJson::decode<PrivacyAccessEvent>(GuardJson::encode(microphone));
    // If storing lost the kind or altered the text, the wording checks below would fail for a
    // reason that has nothing to do with the presenter, so the round trip is checked first.
    ASSERT_EQ(microphone.processName, PrivacySentinel::unknownApplication);
    // The locale is handed over apart from the interface language and stays Polish in both checks,
    // so nothing but the words may change between the two rows.
    const QLocale locale(QLocale::Polish);
    {
        const InLanguage english(AppLanguage::english);
        const PrivacyEventRow row = HardwareSentinelPresenter::row(microphone, locale);
        EXPECT_EQ(row.processName, "Unknown app / system service");
        EXPECT_EQ(row.detailText, "Built-in system microphone • 14:05:09");
    }
    const InLanguage polish(AppLanguage::polish);
    const PrivacyEventRow row = HardwareSentinelPresenter::row(microphone, locale);
    EXPECT_EQ(row.processName, "Nieznana aplikacja / Usługa systemowa");
    EXPECT_EQ(row.detailText, "Wbudowany mikrofon systemowy • 14:05:09");
}

TEST(GuardKitTextsTest, TheBaselineSummaryNamesOnlyTheCountsThatChangedInEitherLanguage)
{
    // A case holds no Polish text, because the Polish line is compared with what the report's own
    // summary() returns.
    struct Case
    {
        BaselineDiffReport report;
        QString english;
    };
    // The cases cover no change, one kind of change, a missing first part and all three. For 0, 1
    // and 3 the added part is left out together with its comma, giving "~1 modified, -3 removed".
    // The parts stay in the order added, modified, removed.
    const Case cases[] = {
        {changes(0, 0, 0), "No changes — the system matches the baseline 100%."},
        {changes(2, 0, 0), "+2 added"},
        {changes(0, 1, 3), "~1 modified, -3 removed"},
        {changes(1, 2, 3), "+1 added, ~2 modified, -3 removed"},
    };
    for (const Case& c : cases) {
        {
            const InLanguage english(AppLanguage::english);
            EXPECT_EQ(GuardKitTexts::baselineSummary(c.report), c.english);
        }
        // The audit report keeps the kit's Polish line; the Polish screen shows the same.
        const InLanguage polish(AppLanguage::polish);
        // The case's English text is printed on a failure, as the Polish strings alone would not
        // tell which counts were used.
        EXPECT_EQ(GuardKitTexts::baselineSummary(c.report), c.report.summary()) << c.english.toStdString();
    }
}

// An entry's changes since the baseline, joined as the kit joins them, each worded on its own.
TEST(GuardKitTextsTest, AnEntrysChangesSinceTheBaselineShowInEnglishAndInPolish)
{
    BaselineModifiedItem modified;
    modified.currentItem.id = QStringLiteral("/etc/xdg/autostart/sync.desktop");
    modified.currentItem.name = GuardSentence::plain(QStringLiteral("sync"));
    // The digests are passed as eight characters and the dots after them come from the pattern, so
    // 9f86d081 is shown as "9f86d081...". The signature states are passed under the kit's display
    // names, which the English sentence has to replace with its own; the third change has no
    // values.
    modified.changes = {GuardSentence::of(GuardPhraseKind::baselineDigestChanged, {"9f86d081", "2c26b46b"}),
                        GuardSentence::of(GuardPhraseKind::baselineSignatureChanged,
                                          {CodeSignStatuses::displayName(CodeSignStatus::developerIDNotarized),
                                           CodeSignStatuses::displayName(CodeSignStatus::unsigned_)}),
                        GuardSentence::of(GuardPhraseKind::baselineExecutableChanged)};
    BaselineDiffReport report;
    report.modifiedItems = {modified};
    {
        const InLanguage english(AppLanguage::english);
        // The report holds a single modified item and nothing else, so row 0 is that item. Its
        // changes are worded separately and joined with "; " behind one arrow.
        EXPECT_EQ(GuardScanPresenter::diffRows(report).value(0).trailingText,
                  "→ File checksum changed (SHA256 from 9f86d081... to 2c26b46b...); Signature status changed (from " +
                      GuardKindNames::of(CodeSignStatus::developerIDNotarized) + " to " +
                      GuardKindNames::of(CodeSignStatus::unsigned_) + "); Target executable changed");
    }
    const InLanguage polish(AppLanguage::polish);
    // changeDescription() is the kit's own joined text, so this checks the separator and the order
    // as well as the words; only the arrow is added by the screen.
    EXPECT_EQ(GuardScanPresenter::diffRows(report).value(0).trailingText, "→ " + modified.changeDescription());
}

TEST(GuardKitTextsTest, TheScannerNamesTheEnginesStageInEnglishAndInPolish)
{
    // The count goes in as text, already formed, and the list of file systems as one value with
    // its commas and parentheses. Both must come out unchanged in either language.
    const GuardSentence stage =
        GuardSentence::of(GuardPhraseKind::scanCompletedFileSystems, {"1284", "/ (ext4), /home (btrfs)"});
    const ScanProgress progress(ScanPhase::completed, stage, 1284, 1284, 1.0);
    {
        const InLanguage english(AppLanguage::english);
        EXPECT_EQ(GuardScanPresenter::scanCentre(true, progress, std::nullopt).currentItem,
                  "Completed successfully. 1284 items examined. File systems: / (ext4), /home (btrfs).");
    }
    const InLanguage polish(AppLanguage::polish);
    EXPECT_EQ(GuardScanPresenter::scanCentre(true, progress, std::nullopt).currentItem,
              "Zakończono pomyślnie. Przebadano 1284 obiektów. Systemy plików: / (ext4), /home (btrfs).");
    // An item's own name, the other thing the line shows, stays as it is.
    const ScanProgress item(ScanPhase::validatingSignatures, "com.vendor.agent", 3, 9, 0.2);
    // Polish is still set here, and the line gives back the name alone, with no words added around
    // it.
    EXPECT_EQ(GuardScanPresenter::scanCentre(true, item, std::nullopt).currentItem, "com.vendor.agent");
}

TEST(GuardKitTextsTest, ANameResolutionThreatShowsInEnglishAndInPolish)
{
    NetworkIntegrityThreat threat;
    threat.id = QStringLiteral("hosts_line_2_ocsp.apple.com");
    // The title has two places, the domain and the address. The details have four, in the order
    // file, line, domain, address, so the same two values sit in other positions there.
    threat.title = GuardSentence::of(GuardPhraseKind::titleRedirectedSecurityDomain, {"ocsp.apple.com", "127.0.0.2"});
    threat.details = GuardSentence::of(GuardPhraseKind::detailsRedirectedDomain,
                                        {"/etc/hosts", "3", "ocsp.apple.com", "127.0.0.2"});
    NetworkIntegrityReport report;
    report.threats = {threat};
    // The content is built on each call, so title and details are worded in the current language;
    // a report without threats would give an empty card and fail the comparisons.
    const auto card = [&] { return DNSIntegrityPresenter::content(report, false).threats.value(0); };
    {
        const InLanguage english(AppLanguage::english);
        EXPECT_EQ(card().title, "Security domain redirected: ocsp.apple.com → 127.0.0.2");
        EXPECT_EQ(card().details, "An entry in /etc/hosts (line 3) redirects the domain ocsp.apple.com to the "
                                  "address 127.0.0.2. This may prevent Apple Gatekeeper certificate checks or "
                                  "signature database downloads.");
    }
    const InLanguage polish(AppLanguage::polish);
    EXPECT_EQ(card().title, threat.title.polish());
    EXPECT_EQ(card().details, threat.details.polish());
}

using GuardKitTextsControllerTest = GuardControllerFixture;

// This test needs the controller and the engine of the fixture. It runs under a suite name of its
// own because GoogleTest does not let TEST and TEST_F share one.
TEST_F(GuardKitTextsControllerTest, TheResetOutcomeShowsInTheInterfaceLanguage)
{
    TCCPermissionEntry entry;
    entry.id = QUuid::createUuid();
    entry.service = TCCPermissionCategory::calendar;
    entry.clientIdentifier = "com.example.app";
    // As the reset tool's manager keeps it: the kind and its values, worded once per language.
    const GuardSentence written = GuardSentence::of(GuardPhraseKind::resetFailed, {"Kalendarz", "1", "denied"});
    for (AppLanguage language : {AppLanguage::english, AppLanguage::polish}) {
        const InLanguage shown(language);
        // The request is made again for each language, so the alert is worded anew while that
        // language is set, and not carried over from the first pass.
        controller->resetTCCPermission(entry);
        settle();
        // last() on an empty list is undefined behaviour, so the test has to stop here if the
        // request never reached the engine.
        ASSERT_FALSE(engine->tccResets.isEmpty());
        // The second pass adds to the requests of the first, so the newest one is answered. The
        // call itself succeeds, and the false in the pair carries the refused reset to the
        // controller along with its sentence.
        engine->tccResets.last().second.succeed(std::pair(false, written));
        // The answer has to be delivered before the message is read; without this the check could
        // see the state from before it.
        settle();
        EXPECT_EQ(controller->alertMessage(), language == AppLanguage::english
                                                  ? "Could not reset permission Calendar. Error code: 1. denied"
                                                  : "Nie udało się zresetować uprawnienia Kalendarz. Kod błędu: 1. denied");
    }
}

TEST(GuardKitTextsTest, ASocketsStoredReasonsAreWordedInEitherLanguage)
{
    NetworkConnectionItem socket;
    socket.processName = QStringLiteral("zsh");
    socket.isSuspicious = true;
    // Each reason has one value, the shell's name and the port, and both values must reappear
    // inside the parentheses of their sentences.
    socket.suspiciousReasons = QList<GuardSentence>{
        GuardSentence::of(GuardPhraseKind::reasonReverseShell, {"zsh"}),
        GuardSentence::of(GuardPhraseKind::reasonCommandAndControlPort, {"4444"})};
    // As a listing stored it and read it back.
    const NetworkConnectionItem stored = GuardJson::decode<NetworkConnectionItem>(GuardJson::encode(socket));
    {
        const InLanguage english(AppLanguage::english);
        // This card gives one string instead of a list: the two sentences follow each other in
        // stored order, with a space between them.
        EXPECT_EQ(NetworkConnectionsPresenter::card(stored).reason,
                  QString::fromUtf8("System shell (zsh) with an active network socket detected — a typical sign of "
                                    "a reverse shell. Active connection to a known suspicious Command & Control "
                                    "port (4444)."));
    }
    const InLanguage polish(AppLanguage::polish);
    // suspiciousReason() gives the record's reasons as one Polish text, so the screen's way of
    // joining them has to agree with the record's.
    EXPECT_EQ(NetworkConnectionsPresenter::card(stored).reason, stored.suspiciousReason());
}

TEST(GuardKitTextsTest, APrivacyGrantsStoredReasonIsWordedInEitherLanguage)
{
    TCCPermissionEntry entry;
    entry.service = TCCPermissionCategory::fullDiskAccess;
    entry.clientIdentifier = QStringLiteral("/usr/local/bin/helper");
    entry.isSuspicious = true;
    // The value is the permission's Polish display name, taken from the same service as the entry,
    // so the sentence and the entry cannot name different permissions.
    entry.suspiciousReason = GuardSentence::of(GuardPhraseKind::reasonGrantHighUntrusted,
                                               {TCCPermissionCategories::displayName(entry.service)});
    // The checks use the decoded copy, so they also prove that kind and value survive being
    // written to JSON; the original entry would pass without that.
    const TCCPermissionEntry stored = GuardJson::decode<TCCPermissionEntry>(GuardJson::encode(entry));
    {
        const InLanguage english(AppLanguage::english);
        EXPECT_EQ(TCCPermissionsPresenter::grantRow(stored).reason,
                  "An application without a trusted certificate holds a high permission: " +
                      GuardKindNames::of(entry.service) + ".");
    }
    const InLanguage polish(AppLanguage::polish);
    // The permission's name ends in "(FDA)" and the full stop after it belongs to the sentence.
    // The text is spelled out to show that the name goes in whole.
    EXPECT_EQ(TCCPermissionsPresenter::grantRow(stored).reason,
              QString::fromUtf8("Aplikacja bez zaufanego certyfikatu posiada wysokie uprawnienie: Pełny dostęp do dysku (FDA)."));
}

TEST(GuardKitTextsTest, ABrowserExtensionsStoredReasonsAreWordedInEitherLanguage)
{
    BrowserExtensionItem extension;
    extension.name = QStringLiteral("Helper");
    extension.directoryURL = QUrl::fromLocalFile(QStringLiteral("/home/ala/.config/chromium/Default/Extensions/x"));
    extension.isSuspicious = true;
    // The kind has no values, so "<all_urls>" is part of the sentence itself and must appear
    // unchanged in both languages.
    extension.suspiciousReasons = {GuardSentence::of(GuardPhraseKind::reasonExtensionAllSites)};
    const BrowserExtensionItem stored = GuardJson::decode<BrowserExtensionItem>(GuardJson::encode(extension));
    {
        const InLanguage english(AppLanguage::english);
        EXPECT_EQ(BrowserExtensionsPresenter::card(stored).reasons,
                  QStringList{"The extension asks for access to every website visited (<all_urls>)."});
    }
    const InLanguage polish(AppLanguage::polish);
    EXPECT_EQ(BrowserExtensionsPresenter::card(stored).reasons,
              QStringList{QString::fromUtf8("Rozszerzenie żąda dostępu do wszystkich odwiedzanych stron WWW (<all_urls>).")});
}

TEST(GuardKitTextsTest, ALibrarysStoredNameAndDetailsAreWordedInEitherLanguage)
{
    DylibAuditItem item;
    // Here the name is a sentence too, not just the details: "Dylib from a temporary folder" is
    // the kit's wording and only libx.so is a value. Both fields must therefore keep their kinds
    // when stored.
    item.name = GuardSentence::of(GuardPhraseKind::nameLibraryFromTemporaryFolder, {"libx.so"});
    item.details = GuardSentence::of(GuardPhraseKind::reasonLibraryFromTemporaryFolder, {"/tmp/libx.so"});
    item.dylibPath = QStringLiteral("/tmp/libx.so");
    item.category = DylibThreatCategory::loadedFromTemporaryDir;
    item.isSuspicious = true;
    const DylibAuditItem stored = GuardJson::decode<DylibAuditItem>(GuardJson::encode(item));
    {
        const InLanguage english(AppLanguage::english);
        // Each language builds its own card. A card holds finished texts, so one made in English
        // could not be used for the Polish checks.
        const DylibAuditCard card = DylibAuditPresenter::card(stored);
        EXPECT_EQ(card.name, "Dylib from a temporary folder: libx.so");
        EXPECT_EQ(card.details, "Library loaded from a temporary or hidden folder of the user: /tmp/libx.so. Open to "
                                "injection or a malicious payload.");
    }
    const InLanguage polish(AppLanguage::polish);
    const DylibAuditCard card = DylibAuditPresenter::card(stored);
    EXPECT_EQ(card.name, QStringLiteral("Dylib z folderu tymczasowego: libx.so"));
    EXPECT_EQ(card.details, stored.details.polish());
}

TEST(GuardKitTextsTest, AHardeningChecksStoredNameAndStateAreWordedInEitherLanguage)
{
    HardeningCheckItem check;
    check.id = QStringLiteral("hardening_firewall");
    // The check's title and its state are separate sentences with separate kinds, so each is
    // stored and worded without the other.
    check.title = GuardSentence::of(GuardPhraseKind::hardeningFirewall);
    check.category = HardeningCategory::networkDefense;
    check.statusDescription = GuardSentence::of(GuardPhraseKind::hardeningFirewallFailed);
    HardeningAuditReport report;
    report.items = {check};
    const HardeningAuditReport stored = GuardJson::decode<HardeningAuditReport>(GuardJson::encode(report));
    GuardScreenPresenters presenters;
    // The rows are built from the stored report on each call, which lets one report be shown in
    // both languages; value(0) keeps an empty result from being read out of range.
    const auto row = [&] { return presenters.hardeningRows(GuardHardeningReportItem(stored)).value(0); };
    {
        const InLanguage english(AppLanguage::english);
        EXPECT_EQ(row().title, "Network Firewall");
        EXPECT_EQ(row().status, "Disabled (all services open to the local network)");
        EXPECT_EQ(row().category, "Network Defense");
    }
    const InLanguage polish(AppLanguage::polish);
    EXPECT_EQ(row().title, QStringLiteral("Zapora Sieciowa (Application Firewall)"));
    EXPECT_EQ(row().status, QString::fromUtf8("Wyłączona (Wszystkie usługi otwarte na sieć lokalną)"));
    // The category is expected to read the same here as in English, unlike the title and the state
    // beside it.
    EXPECT_EQ(row().category, "Network Defense");
}

TEST(GuardKitTextsTest, AProcessNamedLikeTheWatchsOwnLabelShowsItsOwnName)
{
    // A name is never read as one of the kit's sentences, whatever it spells.
    PrivacyAccessEvent event;
    event.deviceType = PrivacyDeviceType::camera;
    event.deviceName = GuardSentence::plain(QStringLiteral("USB Camera"));
    // The text is the same as the watch's own label for an unknown application, but plain() gives
    // it no kind. That difference alone decides whether it may be translated.
    event.processName = GuardSentence::plain(PrivacySentinel::unknownApplication.polish());
    event.timestamp = QDateTime(QDate(2026, 3, 1), QTime(14, 5, 9));
    // The difference between a plain name and a kit sentence must survive storage. If reading back
    // went by the words, this process would show as "Unknown app / system service" in English.
    const PrivacyAccessEvent stored = GuardJson::decode<PrivacyAccessEvent>(GuardJson::encode(event));
    const InLanguage english(AppLanguage::english);
    const PrivacyEventRow row = HardwareSentinelPresenter::row(stored, QLocale(QLocale::Polish));
    EXPECT_EQ(row.processName, QString::fromUtf8("Nieznana aplikacja / Usługa systemowa"));
    EXPECT_EQ(row.detailText, "USB Camera • 14:05:09");
}

} // namespace zelvix::test
