// Equality, hashing, optional keys and derived members of the security-model records,
// following the edge cases their users depend on.

#include "GuardModelCodecs.h"

#include "BrowserExtensionItem.h"
#include "DylibAuditResult.h"
#include "GuardJson.h"
#include "GuardShieldStatus.h"
#include "NetworkConnectionItem.h"
#include "PrivacyAccessEvent.h"
#include "QuarantineRecord.h"
#include "RealTimeSecurityAlert.h"
#include "ScanProgress.h"
#include "ScanScope.h"
#include "ScanSession.h"
#include "TCCPermissionEntry.h"

#include <QSet>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>

using namespace zelvix;
using namespace zelvix::test;

namespace {

// Decodes a stored sample as the starting point, so a test only has to change the field it is
// about.
template <class T> T golden(const char* fileName)
{
    return GuardJson::decode<T>(guardFixture(QString::fromLatin1(fileName)));
}

// Gives a std::string because GoogleTest prints it as readable text when a comparison fails.
std::string encoded(const auto& value)
{
    return GuardJson::encode(value).toStdString();
}

// A fixed id that has to differ from the ids in the samples, as expectDistinct relies on it to
// make a second identity.
QUuid otherId()
{
    return QUuid::fromString(QStringLiteral("00000000-0000-4000-8000-000000000001"));
}

} // namespace

TEST(GuardRecordsTest, UnsignedDefaultReportHasOnlyItsThreeKeys)
{
    const CodeSigningReport report = CodeSigningReport::unsignedDefault();
    // Entitlements and the other optional members are left out when unset, but the empty list of
    // authorities is still written.
    EXPECT_EQ(encoded(report), R"({"status":"unsigned","isNotarized":false,"authorities":[]})");
    EXPECT_EQ(GuardJson::decode<CodeSigningReport>(GuardJson::encode(report)), report);
}

TEST(GuardRecordsTest, ReportEqualityFollowsEntitlementsAndAuthorities)
{
    CodeSigningReport withEmptyMap = CodeSigningReport::unsignedDefault();
    // An entitlements map that is present but empty is not the same as no map at all.
    withEmptyMap.entitlements = QMap<QString, QString>();
    EXPECT_NE(withEmptyMap, CodeSigningReport::unsignedDefault());

    CodeSigningReport chain = CodeSigningReport::unsignedDefault();
    // Authorities form a chain, so the same names in reverse order are a different report.
    chain.authorities = {QStringLiteral("Leaf"), QStringLiteral("Root")};
    CodeSigningReport reversed = chain;
    reversed.authorities = {QStringLiteral("Root"), QStringLiteral("Leaf")};
    EXPECT_NE(chain, reversed);

    CodeSigningReport first = chain, second = chain;
    first.entitlements = QMap<QString, QString>();
    // Inserted in opposite orders on purpose: for a map the order must affect neither equality nor
    // the hash.
    first.entitlements->insert(QStringLiteral("b"), QStringLiteral("2"));
    first.entitlements->insert(QStringLiteral("a"), QStringLiteral("1"));
    second.entitlements = QMap<QString, QString>();
    second.entitlements->insert(QStringLiteral("a"), QStringLiteral("1"));
    second.entitlements->insert(QStringLiteral("b"), QStringLiteral("2"));
    EXPECT_EQ(first, second);
    EXPECT_EQ(qHash(first), qHash(second));
}

TEST(GuardRecordsTest, FindingFlagsTakePartInEqualityAndTheActiveRule)
{
    const GuardFinding finding = golden<GuardFinding>("GuardFinding.json");
    GuardFinding ignored = finding;
    ignored.isIgnored = true;
    EXPECT_NE(finding, ignored);
    EXPECT_NE(qHash(finding), qHash(ignored));
    // Three entries go in and two remain: the repeated finding is dropped, while the ignored copy
    // counts as another one despite its equal id.
    EXPECT_EQ(QSet<GuardFinding>({finding, ignored, finding}).size(), 2);

    // Either flag alone is enough to make a finding inactive, so only the first of the four
    // combinations is active, and the count after the loop is 1.
    const struct
    {
        bool ignored, quarantined, active;
    } rules[] = {{false, false, true}, {true, false, false}, {false, true, false}, {true, true, false}};
    QList<GuardFinding> findings;
    for (const auto& rule : rules) {
        GuardFinding f = finding;
        f.isIgnored = rule.ignored;
        f.isQuarantined = rule.quarantined;
        EXPECT_EQ(GuardFindings::isActive(f), rule.active);
        findings.append(f);
    }
    EXPECT_EQ(GuardFindings::activeCount(findings), 1);
}

TEST(GuardRecordsTest, FindingWithoutExecutableOmitsTheKeyAndAcceptsNull)
{
    GuardFinding finding = golden<GuardFinding>("GuardFinding.json");
    finding.executableURL.reset();
    const QByteArray bytes = GuardJson::encode(finding);
    EXPECT_FALSE(bytes.contains("executableURL"));
    EXPECT_EQ(GuardJson::decode<GuardFinding>(bytes), finding);

    QByteArray withNull = bytes;
    // Puts the key back with a null value. Reading must treat it like a key that is not there,
    // although writing never produces this form here.
    withNull.replace("\"category\"", "\"executableURL\":null,\"category\"");
    EXPECT_EQ(GuardJson::decode<GuardFinding>(withNull), finding);
}

TEST(GuardRecordsTest, FindingKeepsMillisecondsThroughTheDefaultDateForm)
{
    GuardFinding finding = golden<GuardFinding>("GuardFinding.json");
    // The 417 milliseconds are the point: a form that kept only whole seconds would give back 0 of
    // them, and the findings would differ.
    finding.detectedAt = QDateTime(QDate(2025, 3, 14), QTime(9, 26, 53, 417), QTimeZone::utc());
    EXPECT_EQ(GuardJson::decode<GuardFinding>(GuardJson::encode(finding)), finding);
}

TEST(GuardRecordsTest, ScanProgressClampsItsFraction)
{
    // NaN needs a rule of its own, since every comparison with it is false and a plain clamp would
    // let it through. It is stored as 0, while the infinities go to the nearer end.
    const std::pair<double, double> cases[] = {{-0.5, 0.0},  {1.7, 1.0}, {0.0, 0.0},      {1.0, 1.0},
                                               {0.42, 0.42}, {NAN, 0.0}, {INFINITY, 1.0}, {-INFINITY, 0.0}};
    for (const auto& [given, stored] : cases)
        EXPECT_EQ(ScanProgress(ScanPhase::scanningFileSystem, QString(), 1, 2, given).progressFraction(), stored)
            << given;

    // Idle counts 0 of 100, not 0 of 0, and the total takes part in equality.
    EXPECT_EQ(ScanProgress::idle(), ScanProgress(ScanPhase::idle, QString(), 0, 100, 0.0));
    EXPECT_NE(ScanProgress::idle(), ScanProgress(ScanPhase::idle, QString(), 0, 0, 0.0));

    // A stage is kept as the kit's sentence, which only reads like a plain text of its Polish.
    const ScanProgress stage(ScanPhase::cancelled, GuardSentence::of(GuardPhraseKind::scanCancelled), 3, 3, 1.0);
    const ScanProgress text(ScanPhase::cancelled, QStringLiteral("Skanowanie anulowane"), 3, 3, 1.0);
    // Both read the same in Polish, yet only the first still knows which phrase it is. Equality
    // looks at that and not just at the text, so the two records differ.
    EXPECT_EQ(stage.currentItemName(), text.currentItemName());
    EXPECT_EQ(stage.currentItem().kind, GuardPhraseKind::scanCancelled);
    EXPECT_FALSE(text.currentItem().isPhrase());
    EXPECT_NE(stage, text);
}

TEST(GuardRecordsTest, ScanScopeCasesCodeAsOneKeyObjects)
{
    const QUrl a = QUrl::fromLocalFile(QStringLiteral("/a")), b = QUrl::fromLocalFile(QStringLiteral("/b b"));
    // Each scope is an object with its case as the only key, and the paths sit under "_0", as
    // Swift codes an unlabelled associated value. Slashes are written escaped, and the space in
    // "/b b" becomes %20.
    const std::pair<ScanScope, const char*> cases[] = {
        {ScanScope::quickPersistence(), R"({"quickPersistence":{}})"},
        {ScanScope::fullSystemSecurity(), R"({"fullSystemSecurity":{}})"},
        {ScanScope::fullDriveScan(), R"({"fullDriveScan":{}})"},
        {ScanScope::customPaths({}), R"({"customPaths":{"_0":[]}})"},
        {ScanScope::customPaths({a, b}), R"({"customPaths":{"_0":["file:\/\/\/a","file:\/\/\/b%20b"]}})"},
    };
    for (const auto& [scope, json] : cases) {
        EXPECT_EQ(encoded(scope), json);
        EXPECT_EQ(GuardJson::decode<ScanScope>(json), scope) << json;
    }
    // The order of the paths counts, even if the same places would be scanned.
    EXPECT_NE(ScanScope::customPaths({a, b}), ScanScope::customPaths({b, a}));
    EXPECT_EQ(qHash(ScanScope::customPaths({a, b})), qHash(ScanScope::customPaths({a, b})));
    // Unknown content is ignored when reading, both inside the case's object and beside it.
    EXPECT_EQ(GuardJson::decode<ScanScope>(R"({"quickPersistence":{"x":1},"note":true})"),
              ScanScope::quickPersistence());
}

TEST(GuardRecordsTest, SessionKeepsWhatWasStored)
{
    ScanSession session = golden<ScanSession>("ScanSession.json");
    // With the first finding quarantined and the second removed, none is active. The duration and
    // the number of scanned items stay at 12.5 and 412, as they are stored values and not worked
    // out from the findings.
    session.findings[0].isQuarantined = true;
    session.findings.removeAt(1);
    EXPECT_EQ(session.durationSeconds, 12.5);
    EXPECT_EQ(session.itemsScannedCount, 412);
    EXPECT_EQ(GuardFindings::activeCount(session.findings), 0);
    // Fixes the end of the text: the findings come before the duration, which is the last key.
    EXPECT_TRUE(GuardJson::encode(session).endsWith(
        R"("isIgnored":false,"isQuarantined":true}],"durationSeconds":12.5})"));
}

TEST(GuardRecordsTest, MetadataFileKeepsWholeSecondsOnly)
{
    QuarantineRecord record =
        QuarantineRecord::fromMetadataFile(guardFixture(QStringLiteral("metadata.json")));
    // Equal only because the sample has no fraction of a second. The rest of the test shows what
    // happens to one.
    EXPECT_EQ(QuarantineRecord::fromMetadataFile(record.metadataFileContents()), record);

    // The digest is kept as text, so a word in its place must survive as well.
    record.sha256 = QStringLiteral("unknown");
    record.quarantinedAt = record.quarantinedAt.addMSecs(250);
    const QByteArray contents = record.metadataFileContents();
    EXPECT_TRUE(contents.contains("\"sha256\" : \"unknown\""));
    // The permissions are written in decimal: 420 is 0644 in octal.
    EXPECT_TRUE(contents.contains("\"originalPosixPermissions\" : 420,"));
    EXPECT_TRUE(contents.contains("\"quarantinedAt\" : \"2025-03-14T09:26:53Z\""));
    const QuarantineRecord readBack = QuarantineRecord::fromMetadataFile(contents);
    EXPECT_EQ(readBack.id, record.id);
    // The 250 milliseconds are dropped on writing, so the record read back is not equal to the one
    // written. Code that compares the two must allow for this.
    EXPECT_NE(readBack, record);
    EXPECT_EQ(readBack.quarantinedAt, record.quarantinedAt.addMSecs(-250));
}

TEST(GuardRecordsTest, InternetDateTimesAreReadStrictly)
{
    const QDateTime expected(QDate(2025, 3, 14), QTime(9, 26, 53), QTimeZone::utc());
    EXPECT_EQ(GuardJson::parseInternetDateTime(QStringLiteral("2025-03-14T09:26:53Z")), expected);
    // An offset is taken into account: 11:26:53 at +02:00 is the same moment as 09:26:53 in UTC.
    EXPECT_EQ(GuardJson::parseInternetDateTime(QStringLiteral("2025-03-14T11:26:53+02:00")), expected);
    // In order: a fraction of a second, no offset, no time, a day that does not exist, a space for
    // the T, hour 24, a leading sign, and nothing at all. Some of these are accepted by more
    // lenient date parsers, so swapping the parser could let them in.
    for (const char* refused :
         {"2025-03-14T09:26:53.5Z", "2025-03-14T09:26:53", "2025-03-14", "2025-02-30T09:26:53Z",
          "2025-03-14 09:26:53Z", "2025-03-14T24:00:00Z", "+2025-03-14T09:26:53Z", ""})
        EXPECT_FALSE(GuardJson::parseInternetDateTime(QString::fromLatin1(refused)).has_value()) << refused;
}

TEST(GuardRecordsTest, ShieldStatusWritesTheDateOnlyWhenPresent)
{
    const GuardShieldStatus status = golden<GuardShieldStatus>("GuardShieldStatus.json");
    GuardShieldStatus withoutDate = status;
    // A missing date must leave out the key altogether and not write null.
    withoutDate.lastFullScanDate.reset();
    EXPECT_NE(status, withoutDate);
    EXPECT_FALSE(GuardJson::encode(withoutDate).contains("lastFullScanDate"));
    EXPECT_EQ(GuardJson::decode<GuardShieldStatus>(GuardJson::encode(withoutDate)), withoutDate);
}

TEST(GuardRecordsTest, OptionalKeysAreLeftOutAndReadBackEqual)
{
    PrivacyAccessEvent event = golden<PrivacyAccessEvent>("PrivacyAccessEvent.json");
    // Optional members are reset and lists are cleared, because the two are written differently:
    // the first lose their key, the second stay as [].
    event.pid.reset();
    TCCPermissionEntry entry = golden<TCCPermissionEntry>("TCCPermissionEntry.json");
    entry.suspiciousReason.reset();
    BrowserExtensionItem extension = golden<BrowserExtensionItem>("BrowserExtensionItem.json");
    extension.descriptionText.reset();
    extension.permissions.clear();
    extension.suspiciousReasons.clear();
    RealTimeSecurityAlert alert = golden<RealTimeSecurityAlert>("RealTimeSecurityAlert.json");
    alert.targetURL.reset();
    // The second item of the sample has no process and no config path, so it serves as it is.
    const DylibAuditItem loaded = golden<DylibAuditResult>("DylibAuditResult.json").items[1];

    EXPECT_FALSE(GuardJson::encode(event).contains("\"pid\""));
    EXPECT_EQ(GuardJson::decode<PrivacyAccessEvent>(GuardJson::encode(event)), event);
    EXPECT_FALSE(GuardJson::encode(entry).contains("suspiciousReason"));
    EXPECT_EQ(GuardJson::decode<TCCPermissionEntry>(GuardJson::encode(entry)), entry);
    EXPECT_FALSE(GuardJson::encode(extension).contains("descriptionText"));
    EXPECT_TRUE(GuardJson::encode(extension).contains(R"("permissions":[],)"));
    // The reasons are written twice, as texts and as sentences, and both lists have to be there
    // even when empty.
    EXPECT_TRUE(GuardJson::encode(extension).endsWith(R"("suspiciousReasons":[],"suspiciousReasonSentences":[]})"));
    EXPECT_EQ(GuardJson::decode<BrowserExtensionItem>(GuardJson::encode(extension)), extension);
    EXPECT_FALSE(GuardJson::encode(alert).contains("targetURL"));
    EXPECT_EQ(GuardJson::decode<RealTimeSecurityAlert>(GuardJson::encode(alert)), alert);
    for (const char* key : {"processPID", "processName", "sourceConfigPath"})
        EXPECT_FALSE(GuardJson::encode(loaded).contains(key)) << key;
    EXPECT_EQ(GuardJson::decode<DylibAuditItem>(GuardJson::encode(loaded)), loaded);
    // The service is stored under the system's own identifier, not under a number or a displayed
    // name.
    EXPECT_TRUE(GuardJson::encode(entry).contains(R"("service":"kTCCServiceSystemPolicyAllFiles")"));
}

TEST(GuardRecordsTest, RecordsDifferingOnlyInIdentityAreDifferent)
{
    // Takes its argument by value, so one check serves records of different types as long as they
    // have an `id` that can be assigned.
    auto expectDistinct = [](auto value) {
        auto other = value;
        other.id = otherId();
        EXPECT_NE(value, other);
        EXPECT_EQ(value, value);
        // Hashes a separate copy, since a hash that depended on the object's address would differ
        // here.
        EXPECT_EQ(qHash(value), qHash(decltype(value)(value)));
    };
    expectDistinct(golden<PrivacyAccessEvent>("PrivacyAccessEvent.json"));
    expectDistinct(golden<TCCPermissionEntry>("TCCPermissionEntry.json"));
    expectDistinct(golden<RealTimeSecurityAlert>("RealTimeSecurityAlert.json"));
    expectDistinct(golden<DylibAuditResult>("DylibAuditResult.json").items[0]);
}

TEST(GuardRecordsTest, NetworkItemsCompareEveryField)
{
    const NetworkConnectionItem listening =
        golden<NetworkConnectionItem>("NetworkConnectionItem-listening.json");
    // The reasons are present but empty, so the text is empty and its key is still written.
    // Resetting them at the end of this test gives a different record.
    EXPECT_EQ(listening.suspiciousReason(), QString());
    EXPECT_TRUE(GuardJson::encode(listening).contains(R"("suspiciousReason":"",)"));
    // One search covers all keys that begin with "remote", so no remote field may be written for a
    // listening socket.
    EXPECT_FALSE(GuardJson::encode(listening).contains("remote"));

    NetworkConnectionItem otherState = listening;
    otherState.state = NetworkSocketState::closeWait;
    // The id does not follow the state, so comparing ids alone would miss that a connection has
    // changed.
    EXPECT_EQ(otherState.id, listening.id);
    EXPECT_NE(otherState, listening);
    NetworkConnectionItem portZero = listening;
    // Port 0 is a value of its own and not the same as no port.
    portZero.remotePort = 0;
    EXPECT_NE(portZero, listening);
    NetworkConnectionItem noReason = listening;
    noReason.suspiciousReasons.reset();
    EXPECT_NE(noReason, listening);
}

TEST(GuardRecordsTest, ExtensionPermissionOrderMatters)
{
    const BrowserExtensionItem extension = golden<BrowserExtensionItem>("BrowserExtensionItem.json");
    BrowserExtensionItem reordered = extension;
    // Only works as a check because the sample's permissions do not read the same in both
    // directions.
    std::reverse(reordered.permissions.begin(), reordered.permissions.end());
    EXPECT_NE(reordered, extension);
}

TEST(GuardRecordsTest, DylibResultFiltersSuspiciousItemsInOrder)
{
    const DylibAuditResult result = golden<DylibAuditResult>("DylibAuditResult.json");
    const QList<DylibAuditItem> suspicious = result.suspiciousItems();
    // The sample has three items, of which the first and the last are suspicious. They come out in
    // the order of the list.
    ASSERT_EQ(suspicious.size(), 2);
    EXPECT_EQ(suspicious[0], result.items[0]);
    EXPECT_EQ(suspicious[1], result.items[2]);

    const DylibAuditResult empty{.items = {}, .totalLoadedDylibsScanned = 0, .suspiciousCount = 0};
    EXPECT_TRUE(empty.suspiciousItems().isEmpty());
    EXPECT_EQ(encoded(empty), R"({"items":[],"totalLoadedDylibsScanned":0,"suspiciousCount":0})");

    DylibAuditResult reordered = result;
    // Both swapped items are suspicious, so the counts stay the same and only the order makes the
    // results differ.
    std::swap(reordered.items[0], reordered.items[2]);
    EXPECT_NE(reordered, result);
    DylibAuditResult otherTotal = result;
    otherTotal.totalLoadedDylibsScanned += 1;
    EXPECT_NE(otherTotal, result);
}

TEST(GuardRecordsTest, AlertTemplatesCarryTheirFixedTexts)
{
    const QUuid id = otherId();
    const QDateTime now(QDate(2025, 3, 14), QTime(9, 0), QTimeZone::utc());
    // The trailing slash marks a directory. QUrl::fileName() is empty for such a URL, yet the
    // message below must still name "Faktura #03.app".
    const QUrl file = QUrl::fromLocalFile(QStringLiteral("/Users/ala/Downloads/Faktura #03.app/"));
    const QUrl package = QUrl::fromLocalFile(QStringLiteral("/Users/ala/Downloads/Aktualizacja.pkg"));

    const RealTimeSecurityAlert threat = RealTimeSecurityAlerts::threatDetected(id, now, file);
    // The extra parentheses are needed: without them the macro would split the braced record at
    // its commas.
    EXPECT_EQ(threat, (RealTimeSecurityAlert{
                          id, now, GuardSentence::fromPolish(QStringLiteral("Wykryto zagrożenie w czasie rzeczywistym")),
                          GuardSentence::fromPolish(QStringLiteral("Wykryto podejrzany lub niepodpisany element: Faktura #03.app")),
                          file, FindingCategory::userLaunchAgent, ThreatSeverity::high, true}));

    const RealTimeSecurityAlert installer = RealTimeSecurityAlerts::suspiciousInstaller(
        id, now, package, ThreatSeverity::critical,
        {GuardSentence::plain(QStringLiteral("Skrypt pobiera kod.")),
         GuardSentence::plain(QStringLiteral("Drugi."))});
    EXPECT_EQ(installer.title.polish(), QStringLiteral("Podejrzany pakiet instalacyjny"));
    // Only the first reason goes into the message. The second, "Drugi.", is left out.
    EXPECT_EQ(installer.message.polish(),
              QStringLiteral("Wykryto podejrzany instalator: Aktualizacja.pkg. Skrypt pobiera kod."));
    EXPECT_EQ(installer.category, FindingCategory::malwareSignature);
    EXPECT_EQ(installer.severity, ThreatSeverity::critical);
    // With no reasons the message ends after the full stop and a space, so the trailing blank is
    // part of the expected text.
    EXPECT_EQ(RealTimeSecurityAlerts::suspiciousInstaller(id, now, package, ThreatSeverity::high, {}).message.polish(),
              QStringLiteral("Wykryto podejrzany instalator: Aktualizacja.pkg. "));

    // An empty device name falls back to the name of the kind, "Kamera", in the title as well as
    // in the message. There is no file involved, so the target is absent.
    const RealTimeSecurityAlert camera =
        RealTimeSecurityAlerts::deviceAccess(id, now, PrivacyDeviceType::camera, QString(),
                                             GuardSentence::plain(QStringLiteral("zoom.us")));
    EXPECT_EQ(camera,
              (RealTimeSecurityAlert{
                  id, now, GuardSentence::fromPolish(QStringLiteral("Dostęp do Kamera")),
                  GuardSentence::fromPolish(QStringLiteral("Aplikacja 'zoom.us' uzyskała dostęp do: Kamera.")),
                  std::nullopt, FindingCategory::hardwareAccessPrivacy, ThreatSeverity::medium, false}));
    const RealTimeSecurityAlert named = RealTimeSecurityAlerts::deviceAccess(
        id, now, PrivacyDeviceType::camera, QStringLiteral("Integrated Camera"),
        GuardSentence::plain(QStringLiteral("zoom.us")));
    // A given name replaces the kind in both texts.
    EXPECT_EQ(named.title.polish(), QStringLiteral("Dostęp do Integrated Camera"));
    EXPECT_EQ(named.message.polish(), QStringLiteral("Aplikacja 'zoom.us' uzyskała dostęp do: Integrated Camera."));
}
