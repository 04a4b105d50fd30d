/*
 * Checks how configuration profiles become findings. evaluateProfileDictionary turns one parsed
 * property list into an item with severity, reasons and names; auditProfiles gathers the files of
 * the profiles folder and the output of the profiles tool into one report. The helpers build the
 * XML by joining strings. The rule tests parse it directly, while the inventory tests write it
 * into the fixture or queue it as the fake tool's answer, which has to happen before the audit
 * runs.
 */
#include "ConfigurationProfilesAuditor.h"
#include "AuditorFixture.h"
#include "PropertyList.h"

#include "fake/FakeToolRunner.h"

#include <gtest/gtest.h>

namespace zelvix {
namespace {

using platform::FakeToolRunner;
using test::AuditorFixture;

// The tool's answer in the inventory test is queued together with these arguments, so they must
// equal those the auditor passes.
const QStringList kToolArguments = {"show", "-output", "stdout-xml"};

// The body goes in unescaped and has to be well-formed XML. It need not be a dictionary:
// "<array/>" gives a valid list whose root the auditor cannot use.
QByteArray plist(const QByteArray& body)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0">)" + body + "</plist>";
}

/// A profile dictionary with the given identifier and payload types.
QByteArray profile(const QByteArray& identifier, const QList<QByteArray>& types, const QByteArray& extra = {})
{
    // No types at all still give an empty PayloadContent array, not a missing key; the auditor
    // tells the two apart.
    QByteArray payloads;
    for (const QByteArray& type : types)
        payloads += "<dict><key>PayloadType</key><string>" + type + "</string></dict>";
    // An empty identifier leaves the key out altogether, which is how the tests make a nameless
    // profile.
    QByteArray id = identifier.isEmpty() ? QByteArray()
                                         : "<key>PayloadIdentifier</key><string>" + identifier + "</string>";
    return "<dict>" + id + extra + "<key>PayloadContent</key><array>" + payloads + "</array></dict>";
}

// Holds the number of reasons only; their wording is checked once, after the loop.
struct PayloadCase
{
    const char* label;
    QList<QByteArray> types;
    ThreatSeverity severity;
    int reasons;
};

// Reasons count the kinds of finding, not the payloads: two content filter types give one reason,
// while a filter with DNS settings gives two and takes the higher severity. A device management
// payload gives none and stays low.
TEST(ConfigurationProfilesAuditor, PayloadRulesRaiseSeverityInOrder)
{
    const PayloadCase cases[] = {
        {"root CA then proxy",
         {"com.apple.security.root", "com.apple.proxy.http.global"},
         ThreatSeverity::critical,
         2},
        {"PKCS#12 identity", {"com.apple.security.pkcs12"}, ThreatSeverity::critical, 1},
        {"content filter",
         {"com.apple.webcontent-filter", "com.apple.webcontentfilter"},
         ThreatSeverity::medium,
         1},
        {"DNS settings", {"com.apple.dnsSettings.managed"}, ThreatSeverity::high, 1},
        {"DNS in capitals", {"COM.APPLE.DNSSETTINGS.MANAGED"}, ThreatSeverity::high, 1},
        {"device management only", {"com.apple.mdm"}, ThreatSeverity::low, 0},
        {"nothing of note", {"com.apple.wifi.managed"}, ThreatSeverity::low, 0},
        {"filter below DNS",
         {"com.apple.webcontentfilter", "com.apple.dnsSettings.managed"},
         ThreatSeverity::high,
         2},
    };
    for (const PayloadCase& c : cases) {
        SCOPED_TRACE(c.label);
        const auto dictionary = platform::PropertyList::parseDictionary(plist(profile("p", c.types)));
        // Stops at XML that the helpers built wrongly, before the empty result would be
        // dereferenced.
        ASSERT_TRUE(dictionary);
        const ConfigurationProfileItem item =
            ConfigurationProfilesAuditor::evaluateProfileDictionary(*dictionary, "/f");
        EXPECT_EQ(item.severity, c.severity);
        EXPECT_EQ(item.suspiciousReasons.size(), c.reasons);
        // An item is suspicious exactly when it has a reason.
        EXPECT_EQ(item.isSuspicious, c.reasons > 0);
        // Payloads without a finding are listed too, so the count follows the input and not the
        // reasons.
        EXPECT_EQ(item.payloadTypes.size(), c.types.size());
        EXPECT_TRUE(item.isSigned);
    }
    const auto both = platform::PropertyList::parseDictionary(
        plist(profile("p", {"com.apple.security.root", "com.apple.proxy.http.global"})));
    // Without a file path the item is marked as coming from the tool: the metadata path reads
    // "profiles_cli". A missing organization is "Brak" in the metadata, while the field itself
    // stays unset.
    const ConfigurationProfileItem item =
        ConfigurationProfilesAuditor::evaluateProfileDictionary(*both, std::nullopt);
    EXPECT_EQ(
        GuardSentences::polish(item.suspiciousReasons),
        (QStringList{
            "Profil instaluje certyfikat główny CA (com.apple.security.root). Pozwala na podsłuchiwanie "
            "szyfrowanego ruchu HTTPS/TLS (ataki MITM).",
            "Profil wymusza globalny serwer pośredniczący (Proxy: com.apple.proxy.http.global). Cały ruch "
            "internetowy może być przechwytywany."}));
    EXPECT_EQ(item.rawMetadata, (QMap<QString, QString>{{"path", "profiles_cli"}, {"org", "Brak"}}));
    EXPECT_EQ(item.organization, std::nullopt);
}

// An identifier that is not text, such as the integer 3, counts as missing. The top-level
// PayloadType is used when PayloadContent is absent or holds something other than dictionaries; an
// empty list is valid and so gives no types.
TEST(ConfigurationProfilesAuditor, NamesFallBackAndTopLevelTypeCountsOnlyWithoutPayloadList)
{
    struct Case
    {
        const char* label;
        QByteArray body;
        const char* id;
        // Without a display name the identifier is used, including the "unknown.profile" fallback.
        const char* name;
        QStringList types;
    } cases[] = {
        {"profile keys",
         "<dict><key>ProfileIdentifier</key><string>pi</string><key>ProfileDisplayName</key><string>PN"
         "</string><key>PayloadType</key><string>Configuration</string></dict>",
         "pi",
         "PN",
         {"Configuration"}},
        {"no keys at all",
         "<dict><key>PayloadIdentifier</key><integer>3</integer></dict>",
         "unknown.profile",
         "unknown.profile",
         {}},
        {"empty payload list hides the top-level type",
         "<dict><key>PayloadType</key><string>x</string><key>PayloadContent</key><array/></dict>",
         "unknown.profile",
         "unknown.profile",
         {}},
        {"a list holding a non-dictionary falls back to the top-level type",
         "<dict><key>PayloadType</key><string>top</string><key>PayloadContent</key><array><string>s</"
         "string></array></dict>",
         "unknown.profile",
         "unknown.profile",
         {"top"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto dictionary = platform::PropertyList::parseDictionary(plist(c.body));
        ASSERT_TRUE(dictionary);
        const auto item = ConfigurationProfilesAuditor::evaluateProfileDictionary(*dictionary, std::nullopt);
        EXPECT_EQ(item.id, QString::fromLatin1(c.id));
        EXPECT_EQ(item.profileName, QString::fromLatin1(c.name));
        EXPECT_EQ(item.payloadTypes, c.types);
    }
}

// Files are taken first, and a tool profile is added only if its identifier is not yet known. The
// file's version of a profile therefore wins over the tool's.
TEST(ConfigurationProfilesAuditor, InventoryJoinsFilesAndTheToolWithoutRepeatingIdentifiers)
{
    AuditorFixture fixture;
    const QString folder = ConfigurationProfilesAuditor::profilesFolder;
    fixture.writeSystem(folder + "/proxy.mobileconfig",
                        plist(profile("com.corp.proxy", {"com.apple.proxy.http.global"},
                                      "<key>PayloadOrganization</key><string>Corp</string>")));
    // The capitals in the suffix must not keep the file from being read.
    fixture.writeSystem(folder + "/mdm.PLIST", plist(profile("com.corp.mdm", {"com.apple.mdm"})));
    // Both files lack an identifier and share "unknown.profile", yet both stay: files are not
    // checked against each other for repeats.
    fixture.writeSystem(folder + "/anon1.plist", plist(profile("", {"com.apple.wifi.managed"})));
    fixture.writeSystem(folder + "/anon2.plist", plist(profile("", {"com.apple.wifi.managed"})));
    // A damaged file and a list whose root is an array give no profile and must not stop the
    // reading of the others.
    fixture.writeSystem(folder + "/damaged.plist", "<plist><dict>");
    fixture.writeSystem(folder + "/list.plist", plist("<array/>"));
    // The text file and the hidden file both carry a root certificate, so reading either would
    // show in hasRootCACertificates as well as in the total.
    fixture.writeSystem(folder + "/notes.txt", plist(profile("txt", {"com.apple.security.root"})));
    fixture.writeSystem(folder + "/.hidden.plist", plist(profile("hidden", {"com.apple.security.root"})));

    FakeToolRunner tools;
    // The tool repeats com.corp.proxy with a root certificate; as the file's copy wins, that
    // payload must leave no trace. com.tool.dns stands at both levels, and the computer level's
    // copy, the one with the DNS payload, is kept.
    tools.enqueue(
        ConfigurationProfilesAuditor::profilesTool, kToolArguments,
        FakeToolRunner::exited(0, plist("<dict><key>_computerlevel</key><array>" +
                                        profile("com.corp.proxy", {"com.apple.security.root"}) +
                                        profile("com.tool.dns", {"com.apple.dnsSettings.managed"}) +
                                        profile("", {}) + "</array><key>_userlevel</key><array>" +
                                        profile("com.tool.dns", {}) + profile("", {}) + "</array></dict>")));
    const ConfigurationProfilesAuditor auditor(fixture.paths(), tools);
    const ConfigurationProfilesReport report = auditor.auditProfiles();

    // Four file profiles, both nameless ones kept; from the tool only the DNS profile is new
    // (a third "unknown.profile" repeats the files' identifier).
    EXPECT_EQ(report.totalProfilesCount, 5);
    // The proxy and DNS profiles alone have reasons; the other three count in the total but are
    // not listed here.
    ASSERT_EQ(report.suspiciousProfiles.size(), 2);
    const ConfigurationProfileItem& proxy = report.suspiciousProfiles[0].id == "com.corp.proxy"
                                                ? report.suspiciousProfiles[0]
                                                : report.suspiciousProfiles[1];
    EXPECT_EQ(proxy.rawMetadata.value("path"), folder + "/proxy.mobileconfig");
    EXPECT_EQ(proxy.rawMetadata.value("org"), QStringLiteral("Corp"));
    // Shows that the payloads of the two copies are not merged: the tool's root certificate is
    // absent.
    EXPECT_EQ(proxy.payloadTypes, QStringList{"com.apple.proxy.http.global"});
    EXPECT_EQ(report.suspiciousProfiles.last().id, QStringLiteral("com.tool.dns"));
    EXPECT_EQ(report.suspiciousProfiles.last().rawMetadata.value("path"), QStringLiteral("profiles_cli"));
    // The flags look at all profiles, not just the suspicious ones: com.corp.mdm has no reason
    // against it and still sets this one.
    EXPECT_TRUE(report.isMDMEnrolled);
    EXPECT_TRUE(report.hasForcedProxy);
    EXPECT_TRUE(report.hasManagedDNS);
    EXPECT_FALSE(report.hasRootCACertificates);
}

// A tool that does not start, runs out of time, prints nothing, prints garbage, fails, or lists
// something other than dictionaries must leave the report equal to a default one, with no error
// passed on.
TEST(ConfigurationProfilesAuditor, MissingFolderAndUselessToolOutputGiveAnEmptyReport)
{
    const QList<platform::ToolResult> outputs = {
        FakeToolRunner::notLaunched("No such file or directory"),
        FakeToolRunner::timedOut(),
        FakeToolRunner::exited(0, ""),
        FakeToolRunner::exited(0, "\xff\xfe garbage"),
        FakeToolRunner::exited(1, plist("<array/>")),
        FakeToolRunner::exited(
            0, plist("<dict><key>_computerlevel</key><array><string>x</string></array></dict>")),
    };
    AuditorFixture fixture;
    for (const platform::ToolResult& output : outputs) {
        // A new runner for each output, so an answer left unused cannot reach the next round.
        FakeToolRunner tools;
        tools.enqueue(ConfigurationProfilesAuditor::profilesTool, output);
        EXPECT_EQ(ConfigurationProfilesAuditor(fixture.paths(), tools).auditProfiles(),
                  ConfigurationProfilesReport{});
    }
}

} // namespace
} // namespace zelvix
