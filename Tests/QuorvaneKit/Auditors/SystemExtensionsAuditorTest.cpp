/*
 * Checks how the extension auditor finds kernel and system extensions on a fixture machine, names
 * their kind, rates them by signature and looks for the application a system extension belongs to.
 * A test builds bundles from small property lists, sets signature verdicts on the bundle folders,
 * and runs auditAllExtensions. The report then goes to findingsFromExtensionsReport, which must
 * produce a finding for each suspicious item and none for the rest.
 */
#include "SystemExtensionsAuditor.h"
#include "AuditorFixture.h"
#include "GuardMarkers.h"

#include <gtest/gtest.h>

namespace zelvix {
namespace {

using test::AuditorFixture;

// Wraps the body in a property list without escaping it, so callers must pass well-formed key and
// value elements.
QByteArray infoPlist(const QByteArray& body)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)" + body + "</dict></plist>";
}

QByteArray identifier(const QByteArray& id)
{
    return "<key>CFBundleIdentifier</key><string>" + id + "</string>";
}

const QByteArray kSysx = "<key>CFBundlePackageType</key><string>SYSX</string>";

// A letter after a space, hyphen, dot or underscore starts a new word, and the rest of the word is
// lowered: "mY aPP" gives "My App". A digit does not start one, so "x2go" gives "X2go". Finding an
// application by its capitalised name, tested further down, depends on this form.
TEST(SystemExtensionsAuditor, CapitalizesEachWord)
{
    const std::pair<const char*, const char*> cases[] = {
        {"agent", "Agent"}, {"my-app", "My-App"}, {"mY aPP", "My App"}, {"x2go", "X2go"},
        {"", ""},           {"a.b_c", "A.B_C"}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(SystemExtensionsAuditor::capitalized(QString::fromLatin1(text)),
                  QString::fromLatin1(expected))
            << text;
}

// Five entries lie in the folder and three count: the text file and the hidden bundle are passed
// over, while the upper-case .KEXT ending is accepted. The identifier comes from the property
// list; where that is missing (Foo) or unreadable (Apple), the folder name without its ending
// takes its place.
TEST(SystemExtensionsAuditor, JudgesKernelExtensionsBySignature)
{
    AuditorFixture machine;
    const QString folder = SystemExtensionsAuditor::kernelExtensionsFolder;
    // This bundle gets neither a property list nor a verdict, and is expected to rate critical.
    machine.writeSystem(folder + "/Foo.KEXT/Contents/MacOS/Foo", "x");
    machine.writeSystem(folder + "/AdHoc.kext/Contents/Info.plist",
                        infoPlist(identifier("com.vendor.adhoc")));
    machine.setVerdict(folder + "/AdHoc.kext", CodeSignStatus::adHoc);
    machine.writeSystem(folder + "/Apple.kext/Contents/Info.plist", "junk");
    machine.setVerdict(folder + "/Apple.kext", CodeSignStatus::appleSystem);
    machine.writeSystem(folder + "/notes.txt", "x");
    machine.writeSystem(folder + "/.Hidden.kext/Contents/Info.plist", infoPlist(""));

    SystemExtensionsAuditor auditor(machine.paths(), machine.signatures());
    const SystemExtensionsAuditReport report = auditor.auditAllExtensions();
    EXPECT_EQ(report.totalKextsCount, 3);
    EXPECT_EQ(report.totalSystemExtensionsCount, 0);
    QHash<QString, SystemExtensionItem> byName;
    for (const SystemExtensionItem& item : report.items)
        byName.insert(item.name, item);
    EXPECT_EQ(byName["Foo.KEXT"].bundleIdentifier, QStringLiteral("Foo"));
    EXPECT_EQ(byName["Foo.KEXT"].id, QStringLiteral("Foo"));
    EXPECT_EQ(byName["Foo.KEXT"].severity, ThreatSeverity::critical);
    EXPECT_EQ(byName["AdHoc.kext"].id, QStringLiteral("com.vendor.adhoc"));
    EXPECT_EQ(GuardSentences::polish(byName["AdHoc.kext"].suspiciousReasons),
              QStringList{"Kext podpisany certyfikatem bez zaufania Apple: Podpis ad-hoc (Lokalny)."});
    EXPECT_EQ(byName["AdHoc.kext"].severity, ThreatSeverity::high);
    EXPECT_FALSE(byName["Apple.kext"].isSuspicious);
    EXPECT_EQ(byName["Apple.kext"].bundleIdentifier, QStringLiteral("Apple"));
    EXPECT_EQ(report.suspiciousCount(), 2);

    const QList<GuardFinding> findings = auditor.findingsFromExtensionsReport(report);
    ASSERT_EQ(findings.size(), 2);
    for (const GuardFinding& finding : findings) {
        EXPECT_EQ(finding.category, FindingCategory::kernelExtension);
        EXPECT_EQ(finding.evidence.matchedRuleName,
                  QStringLiteral("SYSTEM_EXTENSION_ANOMALY_kernelExtension"));
        EXPECT_EQ(finding.evidence.detectionEngine, QStringLiteral("SystemExtensionsAuditor"));
    }
    const auto foo = std::find_if(findings.cbegin(), findings.cend(), [](const GuardFinding& f) {
        return f.title.polish().endsWith(QLatin1String("Foo.KEXT"));
    });
    // Stops the test before the iterator is dereferenced if no title matched.
    ASSERT_NE(foo, findings.cend());
    EXPECT_EQ(foo->title.polish(), QStringLiteral("Rozszerzenie jądra (Legacy Kext): Foo.KEXT"));
    // The marker hashes the identifier, here the fallback taken from the folder name, and not the
    // bundle's content.
    EXPECT_EQ(foo->evidence.sha256, QStringLiteral("sysext_") + GuardMarkers::markerHash("Foo"));
}

// The rows fix an order of precedence. A filled NetworkExtension dictionary wins over the word
// Endpoint in the folder name, while an empty one counts for nothing. Endpoint wins over Driver,
// as MyDriverEndpoint shows, and is also found in the identifier, as Plain shows. An extension
// without such a hint, or with a list that cannot be parsed or is not a dictionary, is generic but
// still reported.
TEST(SystemExtensionsAuditor, NamesTheKindOfSystemExtensions)
{
    struct Case
    {
        const char* folder;
        QByteArray plist;
        SystemExtensionKind kind;
    };
    const Case cases[] = {
        {"Net.systemextension",
         infoPlist(kSysx + "<key>NetworkExtension</key><dict><key>x</key><true/></dict>"),
         SystemExtensionKind::networkExtension},
        {"Endpoint.systemextension",
         infoPlist(kSysx + "<key>NetworkExtension</key><dict><key>x</key><true/></dict>"),
         SystemExtensionKind::networkExtension},
        {"Empty.systemextension", infoPlist(kSysx + "<key>NetworkExtension</key><dict/>"),
         SystemExtensionKind::genericSystemExtension},
        {"MyDriverEndpoint.systemextension", infoPlist(kSysx), SystemExtensionKind::endpointSecurity},
        {"Plain.systemextension", infoPlist(kSysx + identifier("com.x.endpoint.ext")),
         SystemExtensionKind::endpointSecurity},
        {"UsbDriver.systemextension", infoPlist(kSysx), SystemExtensionKind::driverExtension},
        {"Lower.systemextension", infoPlist("<key>CFBundlePackageType</key><string>sysx</string>"),
         SystemExtensionKind::genericSystemExtension},
        {"Junk.systemextension", "not a plist", SystemExtensionKind::genericSystemExtension},
        {"Array.systemextension", R"(<plist version="1.0"><array/></plist>)",
         SystemExtensionKind::genericSystemExtension},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        AuditorFixture machine;
        // Bundles lie one folder below the system extensions folder, and the name of that folder
        // in between plays no part in the expected result.
        const QString bundle = SystemExtensionsAuditor::systemExtensionsFolder + "/ABCD/" + c.folder;
        machine.writeSystem(bundle + "/Contents/Info.plist", c.plist);
        const SystemExtensionsAuditReport report =
            SystemExtensionsAuditor(machine.paths(), machine.signatures()).auditAllExtensions();
        ASSERT_EQ(report.items.size(), 1);
        EXPECT_EQ(report.items[0].kind, c.kind);
        // The URL holds the logical path, not the fixture's path on the host.
        EXPECT_EQ(report.items[0].bundleURL, QUrl::fromLocalFile(bundle));
        EXPECT_EQ(report.totalSystemExtensionsCount, 1);
    }
}

// The identifier supplies the application's name: com.vendor.agent.ext is satisfied by agent.app,
// and my-agent by My-Agent.app. The piece apple is excused from the search in lower case, but
// com.Apple.ext is not. An identifier of one piece is not searched for, and its ad-hoc signature
// adds no reason here, unlike for a kernel extension.
TEST(SystemExtensionsAuditor, LooksForTheApplicationOfASystemExtension)
{
    const QString orphan =
        QStringLiteral("Rozszerzenie może być osierocone (brak odpowiadającej aplikacji w /Applications).");
    struct Case
    {
        const char* label;
        const char* identifier;
        CodeSignStatus status;
        // Null leaves the applications folder without a match. Otherwise the bundle is written
        // with a meaningless Info.plist, since its name is what counts.
        const char* application;
        QStringList reasons;
        // A missing application alone rates low. With an unsigned bundle the signature sets the
        // rating, so the result is high with both reasons listed.
        ThreatSeverity severity;
    };
    const Case cases[] = {
        {"notarized orphan",
         "com.vendor.agent.ext",
         CodeSignStatus::developerIDNotarized,
         nullptr,
         {orphan},
         ThreatSeverity::low},
        {"unsigned orphan",
         "com.vendor.agent.ext",
         CodeSignStatus::unsigned_,
         nullptr,
         {"Niepodpisane rozszerzenie systemowe w /Library/SystemExtensions.", orphan},
         ThreatSeverity::high},
        {"lower-case application",
         "com.vendor.agent.ext",
         CodeSignStatus::developerIDNotarized,
         "agent.app",
         {},
         ThreatSeverity::info},
        {"capitalised application",
         "com.vendor.my-agent.ext",
         CodeSignStatus::developerIDNotarized,
         "My-Agent.app",
         {},
         ThreatSeverity::info},
        {"apple piece", "com.apple.ext", CodeSignStatus::appleSystem, nullptr, {}, ThreatSeverity::info},
        {"Apple piece is not apple",
         "com.Apple.ext",
         CodeSignStatus::appleSystem,
         nullptr,
         {orphan},
         ThreatSeverity::low},
        {"one piece", "single", CodeSignStatus::adHoc, nullptr, {}, ThreatSeverity::info},
        {"broken signature",
         "com.apple.ext",
         CodeSignStatus::invalidSignature,
         nullptr,
         {"Rozszerzenie systemowe z uszkodzonym podpisem cyfrowym!"},
         ThreatSeverity::critical},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        AuditorFixture machine;
        const QString bundle = SystemExtensionsAuditor::systemExtensionsFolder + "/X/Ext.systemextension";
        machine.writeSystem(bundle + "/Contents/Info.plist", infoPlist(identifier(c.identifier)));
        machine.setVerdict(bundle, c.status);
        if (c.application)
            machine.writeSystem(QStringLiteral("/Applications/") + c.application + "/Contents/Info.plist",
                                "x");
        SystemExtensionsAuditor auditor(machine.paths(), machine.signatures());
        const SystemExtensionsAuditReport report = auditor.auditAllExtensions();
        ASSERT_EQ(report.items.size(), 1);
        const SystemExtensionItem& item = report.items[0];
        EXPECT_EQ(GuardSentences::polish(item.suspiciousReasons), c.reasons);
        EXPECT_EQ(item.severity, c.severity);
        EXPECT_EQ(item.isParentAppMissing, c.reasons.contains(orphan));
        // The path stays unset even in the rows where an application is found; isParentAppMissing
        // is what carries the result of the search.
        EXPECT_FALSE(item.parentAppPath.has_value());
        const QList<GuardFinding> findings = auditor.findingsFromExtensionsReport(report);
        ASSERT_EQ(findings.size(), c.reasons.isEmpty() ? 0 : 1);
        if (!findings.isEmpty()) {
            EXPECT_EQ(findings[0].category, FindingCategory::systemExtension);
            EXPECT_EQ(findings[0].evidence.matchedStrings(), c.reasons);
        }
    }
}

// The test creates neither extension folder, and their absence must give an empty report, not an
// error.
TEST(SystemExtensionsAuditor, AMachineWithoutExtensionFoldersHasNone)
{
    AuditorFixture machine;
    SystemExtensionsAuditor auditor(machine.paths(), machine.signatures());
    const SystemExtensionsAuditReport report = auditor.auditAllExtensions();
    EXPECT_TRUE(report.items.isEmpty());
    EXPECT_EQ(report.suspiciousCount(), 0);
    EXPECT_TRUE(auditor.findingsFromExtensionsReport(report).isEmpty());
}

} // namespace
} // namespace zelvix
