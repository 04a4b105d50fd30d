// The system audits the controller publishes reach the hub's system sections as the records
// themselves, through the values QML holds.

#include "GuardDylibAuditItem.h"
#include "GuardProfilesReportItem.h"
#include "GuardQuarantineAuditList.h"
#include "GuardRansomwareAuditItem.h"
#include "GuardSudoersReportItem.h"
#include "GuardSystemExtensionsItem.h"
#include "PrivacyHubSystemRecordBuilders.h"
#include "ThroughQml.h"

#include <gtest/gtest.h>

using namespace zelvix;
using namespace zelvix::test;

// Each block wraps a report in its QML value type, sends it through QML and compares the record
// read back. The result is optional, so has_value and the list sizes are asserted before anything
// is dereferenced or indexed.
TEST(PrivacyHubSystemRecordsTest, TheControllersPublishedFormReadsBackIntoTheRecords)
{
    // Severity and signing status differ from the builder's defaults, so the checks don't merely
    // confirm those. The markup in the name must come back literally.
    DylibAuditResult dylibs =
        dylibResult({dylib("<b>x</b>", true, ThreatSeverity::critical, CodeSignStatus::adHoc, "d")}, 77);
    // The builder fixes the category, so another one is set on the finished record.
    dylibs.items[0].category = DylibThreatCategory::reexportProxy;
    const auto readDylibs = throughQml(GuardDylibAuditItem(dylibs)).record();
    ASSERT_TRUE(readDylibs.has_value());
    ASSERT_EQ(readDylibs->items.size(), 1);
    // The id is random for each item, so equality shows that it was carried across and not created
    // anew.
    EXPECT_EQ(readDylibs->items[0].id, dylibs.items[0].id);
    EXPECT_EQ(readDylibs->items[0].name, GuardSentence::plain(QStringLiteral("<b>x</b>")));
    EXPECT_EQ(readDylibs->items[0].dylibPath, dylibs.items[0].dylibPath);
    EXPECT_EQ(readDylibs->items[0].category, DylibThreatCategory::reexportProxy);
    EXPECT_EQ(readDylibs->items[0].severity, ThreatSeverity::critical);
    EXPECT_EQ(readDylibs->items[0].codeSigning.status, CodeSignStatus::adHoc);
    EXPECT_TRUE(readDylibs->items[0].isSuspicious);
    EXPECT_EQ(readDylibs->items[0].details, GuardSentence::plain(QStringLiteral("d")));
    // 77 examined beside a single item shows that the total travels as its own value and isn't
    // taken from the length of the list.
    EXPECT_EQ(readDylibs->totalLoadedDylibsScanned, 77);
    EXPECT_EQ(readDylibs->suspiciousCount, 1);

    ConfigurationProfilesReport profiles;
    // The total is 3 while only two profiles are listed, so here too the count can't have been
    // derived from the list.
    profiles.totalProfilesCount = 3;
    profiles.isMDMEnrolled = true;
    profiles.hasManagedDNS = true;
    profiles.suspiciousProfiles = {profile("Dns", std::nullopt, ThreatSeverity::info, {"r"}),
                                   profile("Proxy", QStringLiteral("Org"))};
    const auto readProfiles = throughQml(GuardProfilesReportItem(profiles)).record();
    ASSERT_TRUE(readProfiles.has_value());
    EXPECT_EQ(readProfiles->totalProfilesCount, 3);
    EXPECT_TRUE(readProfiles->isMDMEnrolled);
    EXPECT_TRUE(readProfiles->hasManagedDNS);
    // Left at its default while the two other flags are set, so a mix-up between the flags would
    // show.
    EXPECT_FALSE(readProfiles->hasForcedProxy);
    ASSERT_EQ(readProfiles->suspiciousProfiles.size(), 2);
    // A missing organization must stay missing and not turn into an empty string; the second
    // profile covers the case where one is present.
    EXPECT_EQ(readProfiles->suspiciousProfiles[0].organization, std::nullopt);
    EXPECT_EQ(readProfiles->suspiciousProfiles[0].severity, ThreatSeverity::info);
    // The reasons were read from Polish text, so they are compared as Polish text.
    EXPECT_EQ(GuardSentences::polish(readProfiles->suspiciousProfiles[0].suspiciousReasons), QStringList{"r"});
    EXPECT_EQ(readProfiles->suspiciousProfiles[1].organization, QStringLiteral("Org"));
    EXPECT_EQ(readProfiles->suspiciousProfiles[1].profileIdentifier, QStringLiteral("com.example.Proxy"));

    // The file name has a space, which must survive the path's form as a URL. The agent is present
    // but empty, the counterpart of the missing organization above.
    const QuarantineAuditItem file = download("/home/u/Pobrane/a b.sh", CodeSignStatus::selfSigned, {"r"},
                                              QStringLiteral(""), QStringLiteral("https://example.com/x"));
    // Downloads travel as a bare list, so there is no optional to check, only the size.
    const QList<QuarantineAuditItem> files =
        throughQml(GuardQuarantineAuditList(QList<QuarantineAuditItem>{file})).records();
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files[0].url, file.url);
    EXPECT_EQ(files[0].fileName, QStringLiteral("a b.sh"));
    // An empty agent must not come back as nullopt, which would not equal the empty string.
    EXPECT_EQ(files[0].agentName, QStringLiteral(""));
    EXPECT_EQ(files[0].originURL, file.originURL);
    EXPECT_EQ(files[0].codeSigning.status, CodeSignStatus::selfSigned);
    EXPECT_EQ(GuardSentences::polish(files[0].suspiciousReasons), QStringList{"r"});

    RansomwareAuditResult ransomware;
    ransomware.scannedFilesCount = 12;
    ransomware.threats = {indicator("n.txt", RansomwareIndicatorType::ransomNote),
                          indicator("x.doc", RansomwareIndicatorType::highEntropyAnomaly)};
    const auto readRansomware =
        throughQml(GuardRansomwareAuditItem(ransomware)).record();
    ASSERT_TRUE(readRansomware.has_value());
    EXPECT_EQ(readRansomware->scannedFilesCount, 12);
    ASSERT_EQ(readRansomware->threats.size(), 2);
    // The second threat is the one checked: its type differs from the first's, so the order of the
    // list is covered as well.
    EXPECT_EQ(readRansomware->threats[1].indicatorType, RansomwareIndicatorType::highEntropyAnomaly);
    EXPECT_EQ(readRansomware->threats[1].details, ransomware.threats[1].details);

    SystemExtensionsAuditReport extensions;
    // One item is enough here, with a kind, a status and a reason given explicitly.
    extensions.items = {
        extensionItem("v", SystemExtensionKind::networkExtension, CodeSignStatus::adHoc, true, {"a"})};
    const auto readExtensions =
        throughQml(GuardSystemExtensionsItem(extensions)).record();
    ASSERT_TRUE(readExtensions.has_value());
    ASSERT_EQ(readExtensions->items.size(), 1);
    EXPECT_EQ(readExtensions->items[0].kind, SystemExtensionKind::networkExtension);
    EXPECT_EQ(readExtensions->items[0].bundleIdentifier, QStringLiteral("com.example.v"));
    EXPECT_EQ(readExtensions->items[0].codeSigning.status, CodeSignStatus::adHoc);
    EXPECT_EQ(GuardSentences::polish(readExtensions->items[0].suspiciousReasons), QStringList{"a"});

    // One rule and one helper, so both lists of the report have something to carry.
    const SudoersIntegrityReport sudoers{{rule("i", "d")}, {helper("h", true, {"x", "y"})}};
    const auto readSudoers = throughQml(GuardSudoersReportItem(sudoers)).record();
    ASSERT_TRUE(readSudoers.has_value());
    ASSERT_EQ(readSudoers->sudoersThreats.size(), 1);
    EXPECT_EQ(readSudoers->sudoersThreats[0].issueType.polish(), QStringLiteral("i"));
    EXPECT_EQ(readSudoers->sudoersThreats[0].details.polish(), QStringLiteral("d"));
    ASSERT_EQ(readSudoers->privilegedHelpers.size(), 1);
    EXPECT_TRUE(readSudoers->privilegedHelpers[0].isSuspicious);
    // Two reasons show that their order is kept. The extra parentheses are needed because the
    // macro would otherwise split its arguments at the comma inside the braces.
    EXPECT_EQ(GuardSentences::polish(readSudoers->privilegedHelpers[0].reasons), (QStringList{"x", "y"}));
    // Asked of the record that came back, which still holds the rule and the suspicious helper.
    EXPECT_FALSE(readSudoers->isCompliant());

    // Absent reports read as none, and so does a value that holds no report.
    EXPECT_FALSE(throughQml(GuardDylibAuditItem()).record().has_value());
    EXPECT_FALSE(throughQml(GuardSudoersReportItem()).record().has_value());
    // An invalid variant, a null pointer and a map with a number under "items" stand for what QML
    // might hold instead of a report. QVariant::value gives a default-constructed object when it
    // can't convert, and that must read as no record.
    for (const QVariant& absent : {QVariant(), QVariant::fromValue(nullptr), QVariant(QVariantMap{{"items", 1}})}) {
        EXPECT_FALSE(absent.value<GuardDylibAuditItem>().record().has_value());
        EXPECT_FALSE(absent.value<GuardSudoersReportItem>().record().has_value());
        EXPECT_FALSE(absent.value<GuardSystemExtensionsItem>().record().has_value());
    }
}
