/*
 * Pins down how scanned items become findings: which verdict wins, and what each field of the
 * finding holds. Entries, processes, sockets, libraries and the like are built by hand and passed
 * straight to the builders, with no engine and no real file involved. Where a builder needs file
 * facts, a fake supplies existence, digests, sizes and signatures and records the calls made to
 * it. Two large tables carry most of the checks; the smaller tests cover the daemon's own
 * exemption, fallback targets, quick scan files and the grouping of processes.
 */
#include "GuardFindingBuilders.h"
#include "FakeGuardSubEngines.h"
#include "GuardMarkers.h"
#include "KitSentences.h"

#include <QDir>
#include <QHash>

#include <gtest/gtest.h>

namespace zelvix {
namespace {

using namespace GuardFindingBuilders;

const QString kProgram = QStringLiteral("/opt/agent/bin/agent");
const QString kPlist = QStringLiteral("/Library/LaunchDaemons/com.vendor.agent.plist");
// Passed as the daemon's own place in OwnDaemon. Two rows of the verdict table also use it as the
// entry's program, and there its registered digest equals the shipped one, aa11.
const QString kHelper = QStringLiteral("/Library/PrivilegedHelperTools/com.zelvix.helper");

// One entry with the state of its files, and the verdict expected for it. The fields down to
// `orphaned` feed the fake and the entry; those from `title` on are compared with the finding.
struct PersistenceCase
{
    const char* name;
    FindingCategory category;
    QString executable;
    bool executableExists;
    bool configurationExists;
    CodeSignStatus status;
    bool detected;
    // Goes into the entry as its suspicious reasons, and is expected back unchanged and in order
    // as the matched strings of the evidence, even where a detection decides the verdict.
    QStringList reasons;
    bool orphaned;
    /// Empty: no finding expected.
    QString title;
    // Left at its zero value in rows that expect no finding, where it is not compared.
    ThreatSeverity severity;
    QString engine;
    // The detection's rule name, or the first of the entry's reasons. It is nullopt where the
    // verdict rests on the signature, the category or the orphaned state alone.
    std::optional<QString> rule;
};

// The signer's name is filled in as well, so that a comparison of whole reports can tell a report
// that was carried over from one that was rebuilt from its status.
CodeSigningReport signedAs(CodeSignStatus status)
{
    CodeSigningReport report;
    report.status = status;
    report.signerName = QStringLiteral("Signer");
    return report;
}

// Several rows set more than one cause at once to show which wins. A detection beats a trusted
// signature, a reason and the orphaned flag together; a manipulated signature beats a reason; a
// reason beats the orphaned flag. The exemption for the own daemon lifts only the unsigned service
// verdict, so the same daemon with a reason is still reported.
TEST(GuardFindingBuildersTest, PersistenceVerdictsFollowTheRuleOrder)
{
    const QString reason = QStringLiteral("Program w katalogu tymczasowym");
    // Signature and category are judged together. An unsigned program is reported for a system
    // daemon but not for a user agent, an ad-hoc signature counts as unsigned for a system agent,
    // and a startup script is reported even with an Apple system signature. A kernel extension
    // passes when notarized and is critical when signed ad hoc.
    const PersistenceCase cases[] = {
        {"unsigned user agent",
         FindingCategory::userLaunchAgent,
         kProgram,
         true,
         true,
         CodeSignStatus::unsigned_,
         false,
         {},
         false,
         {},
         {},
         {},
         {}},
        {"unsigned system daemon",
         FindingCategory::systemLaunchDaemon,
         kProgram,
         true,
         true,
         CodeSignStatus::unsigned_,
         false,
         {},
         false,
         QStringLiteral("Niepodpisana usługa systemowa: agent"),
         ThreatSeverity::medium,
         QStringLiteral("CodeSignIntegrity"),
         std::nullopt},
        {"unsigned system agent",
         FindingCategory::systemLaunchAgent,
         kProgram,
         true,
         true,
         CodeSignStatus::adHoc,
         false,
         {},
         false,
         QStringLiteral("Niepodpisana usługa systemowa: agent"),
         ThreatSeverity::medium,
         QStringLiteral("CodeSignIntegrity"),
         std::nullopt},
        {"trusted system daemon",
         FindingCategory::systemLaunchDaemon,
         kProgram,
         true,
         true,
         CodeSignStatus::developerIDNotarized,
         false,
         {},
         false,
         {},
         {},
         {},
         {}},
        {"apple-signed startup script",
         FindingCategory::startupScript,
         kProgram,
         true,
         true,
         CodeSignStatus::appleSystem,
         false,
         {},
         false,
         QStringLiteral("Skrypt rozruchowy Linuksa: agent"),
         ThreatSeverity::critical,
         QStringLiteral("CodeSignIntegrity"),
         std::nullopt},
        {"notarized kext",
         FindingCategory::kernelExtension,
         kProgram,
         true,
         true,
         CodeSignStatus::developerIDNotarized,
         false,
         {},
         false,
         {},
         {},
         {},
         {}},
        {"ad-hoc kext",
         FindingCategory::kernelExtension,
         kProgram,
         true,
         true,
         CodeSignStatus::adHoc,
         false,
         {},
         false,
         QStringLiteral("Niezaufane rozszerzenie jądra (kext): agent"),
         ThreatSeverity::critical,
         QStringLiteral("CodeSignIntegrity"),
         std::nullopt},
        {"detection beats a trusted signature",
         FindingCategory::userLaunchAgent,
         kProgram,
         true,
         true,
         CodeSignStatus::appleSystem,
         true,
         {reason},
         true,
         QStringLiteral("OSX.Threat (agent)"),
         ThreatSeverity::high,
         QStringLiteral("YARARules"),
         QStringLiteral("RULE_X")},
        {"manipulated signature",
         FindingCategory::userLaunchAgent,
         kProgram,
         true,
         true,
         CodeSignStatus::invalidSignature,
         false,
         {reason},
         false,
         QStringLiteral("Zmanipulowany podpis: agent"),
         ThreatSeverity::critical,
         QStringLiteral("Heuristic"),
         reason},
        {"reasons give the bare name",
         FindingCategory::userLaunchAgent,
         kProgram,
         true,
         true,
         CodeSignStatus::appleSystem,
         false,
         {reason, QStringLiteral("drugi")},
         true,
         QStringLiteral("agent"),
         ThreatSeverity::high,
         QStringLiteral("Heuristic"),
         reason},
        {"orphaned agent",
         FindingCategory::userLaunchAgent,
         kProgram,
         false,
         true,
         CodeSignStatus::unsigned_,
         false,
         {},
         true,
         QStringLiteral("Osierocony wpis: agent"),
         ThreatSeverity::low,
         QStringLiteral("CodeSignIntegrity"),
         std::nullopt},
        {"our daemon as shipped",
         FindingCategory::systemLaunchDaemon,
         kHelper,
         true,
         true,
         CodeSignStatus::unsigned_,
         false,
         {},
         false,
         {},
         {},
         {},
         {}},
        {"entry file gone, program there",
         FindingCategory::userLaunchAgent,
         kProgram,
         true,
         false,
         CodeSignStatus::unsigned_,
         false,
         {reason},
         false,
         QStringLiteral("agent"),
         ThreatSeverity::high,
         QStringLiteral("Heuristic"),
         reason},
        {"our daemon with reasons",
         FindingCategory::systemLaunchDaemon,
         kHelper,
         true,
         true,
         CodeSignStatus::unsigned_,
         false,
         {reason},
         false,
         QStringLiteral("agent"),
         ThreatSeverity::high,
         QStringLiteral("Heuristic"),
         reason},
    };
    // The judge's own rules, which no rule name of the evidence tells.
    const QHash<QString, FindingRule> rules = {
        {"unsigned system daemon", FindingRule::unsignedSystemService},
        {"unsigned system agent", FindingRule::unsignedSystemService},
        {"apple-signed startup script", FindingRule::startupScript},
        {"ad-hoc kext", FindingRule::untrustedKernelExtension},
        {"manipulated signature", FindingRule::tamperedSignature},
        {"orphaned agent", FindingRule::orphanedEntry},
    };
    // The row's name is also the key into `rules`, so renaming a row without its key there makes
    // the expected rule fall back to FindingRule::named.
    for (const PersistenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each row, so the recorded calls checked at the end belong to this row
        // alone.
        test::FakeGuardSubEngines files;
        if (c.executableExists)
            files.existingFiles.insert(c.executable);
        if (c.configurationExists)
            files.existingFiles.insert(kPlist);
        // Signature, digest and size are registered even when the row says the program is missing.
        // Evidence taken from the wrong file then shows up as a wrong value and not merely as an
        // empty one.
        files.signatures.insert(c.executable, signedAs(c.status));
        files.digests.insert(c.executable, QStringLiteral("aa11"));
        files.digests.insert(kPlist, QStringLiteral("bb22"));
        // Only the program gets a size. A finding that describes the property list is therefore
        // expected to report 0, and 4096 appears only where the program is described.
        files.sizes.insert(c.executable, 4096);
        if (c.detected)
            files.detections.insert(c.executable,
                                    DetectionResult{QStringLiteral("OSX.Threat"), ThreatSeverity::high,
                                                    QStringLiteral("YARARules"), QStringLiteral("RULE_X"),
                                                    GuardSentence::plain(QStringLiteral("d"))});
        PersistenceScanItem entry;
        // The id is the program's path while the configuration URL is the property list, so the
        // target check further down can tell which of the two the builder took.
        entry.id = c.executable;
        entry.name = GuardSentence::plain(QStringLiteral("agent"));
        entry.category = c.category;
        entry.configurationURL = QUrl::fromLocalFile(kPlist);
        entry.executableURL = QUrl::fromLocalFile(c.executable);
        entry.suspiciousReasons = test::sentencesOf(c.reasons);
        entry.isOrphaned = c.orphaned;
        entry.rawMetadata = {{QStringLiteral("Label"), QStringLiteral("com.vendor.agent")}};

        // The evaluation is handed in as a callback that forwards to the fake, which lets the test
        // see from the call list which file was examined. The shipped digest aa11 is the one
        // registered for every row's program, but only the rows with kHelper also match the
        // daemon's path.
        const auto finding = persistence(
            entry, files, [&](const QUrl& url) { return files.evaluate(url); },
            OwnDaemon{kHelper, QStringLiteral("aa11")});
        // Rows that expect nothing stop here; the call list and the evidence are checked only for
        // entries that were reported.
        if (c.title.isEmpty()) {
            EXPECT_FALSE(finding.has_value());
            continue;
        }
        // Has to be the fatal form, because the lines below dereference the optional. A failure
        // here ends the whole table, not just the row.
        ASSERT_TRUE(finding.has_value());
        EXPECT_EQ(finding->title.polish(), c.title);
        EXPECT_EQ(finding->severity, c.severity);
        EXPECT_EQ(finding->evidence.detectionEngine, c.engine);
        EXPECT_EQ(finding->evidence.matchedRuleName, c.rule);
        // Rows absent from the map are those decided by a detection or by the entry's reasons,
        // where the evidence already names the rule; they expect FindingRule::named.
        EXPECT_EQ(finding->rule, rules.value(QString::fromLatin1(c.name), FindingRule::named));
        // The target stays the property list even in the row where that file is gone, so existence
        // decides the evidence but not the target.
        EXPECT_EQ(finding->targetURL, QUrl::fromLocalFile(kPlist));
        EXPECT_EQ(finding->executableURL, QUrl::fromLocalFile(c.executable));
        EXPECT_EQ(finding->category, c.category);
        EXPECT_EQ(finding->evidence.matchedStrings(), c.reasons);
        EXPECT_EQ(finding->evidence.rawPlistContent, entry.rawMetadata);
        // The key comes from the entry itself and is compared with a fresh trustKey() call, so the
        // test does not fix its format.
        EXPECT_EQ(finding->allowlistKey, entry.trustKey());
        EXPECT_TRUE(finding->isQuarantinable);
        EXPECT_FALSE(finding->isIgnored || finding->isQuarantined);
        // The examined file: the program when it exists, else the property list (unsigned).
        const QString examined = c.executableExists ? c.executable : kPlist;
        // The described file: the property list that holds the entry while it is there; the
        // program stands in only for an entry file that cannot be read.
        const QString described = c.configurationExists ? kPlist : examined;
        // Examined and described file often differ. With both present, the program is evaluated
        // but the digest is the list's, bb22. With the entry file gone, the program is described
        // as well: aa11, 4096 bytes and md5:agent.
        EXPECT_EQ(finding->evidence.sha256, files.digests.value(described));
        EXPECT_EQ(finding->evidence.md5, QStringLiteral("md5:") + QFileInfo(described).fileName());
        EXPECT_EQ(finding->evidence.fileSize, files.sizes.value(described, 0));
        // Tells the reader of a finding which file the digests and the size belong to; it has to
        // change together with the choice of the described file.
        EXPECT_EQ(finding->subject,
                  c.configurationExists ? FindingSubject::entryFile : FindingSubject::program);
        // The signature always speaks of the program, unlike the digests, which follow the
        // described file. With no program on disk the status is unsigned.
        EXPECT_EQ(finding->evidence.codeSigning.status,
                  c.executableExists ? c.status : CodeSignStatus::unsigned_);
        // Compares the whole filtered list, so a second evaluation fails as much as one of the
        // wrong file. For the orphaned agent the one expected call names the property list, since
        // its program does not exist.
        EXPECT_EQ(files.calls().filter(QStringLiteral("evaluate")),
                  QStringList{QStringLiteral("evaluate ") + examined});
    }
}

// The right path alone does not earn the exemption. The file's digest is ff00, so it matches
// neither the shipped aa11 nor the missing digest of the second pass, and both passes must end in
// the ordinary unsigned service finding.
TEST(GuardFindingBuildersTest, OurDaemonWithAnotherDigestIsAnUnsignedService)
{
    test::FakeGuardSubEngines files;
    files.existingFiles.insert(kHelper);
    files.digests.insert(kHelper, QStringLiteral("ff00"));
    PersistenceScanItem entry;
    entry.id = kHelper;
    entry.name = GuardSentence::plain(QStringLiteral("com.zelvix.helper"));
    entry.category = FindingCategory::systemLaunchDaemon;
    entry.executableURL = QUrl::fromLocalFile(kHelper);
    const auto evaluate = [&](const QUrl& url) { return files.evaluate(url); };
    // The second value is a null string, the case in which the caller has no shipped digest to
    // offer. Nothing may be exempt then.
    for (const QString& shipped : {QStringLiteral("aa11"), QString()}) {
        const auto finding = persistence(entry, files, evaluate, OwnDaemon{kHelper, shipped});
        ASSERT_TRUE(finding.has_value());
        EXPECT_EQ(finding->title.polish(), QStringLiteral("Niepodpisana usługa systemowa: com.zelvix.helper"));
    }
}

// The daemon is known by its digest and not only by the path in OwnDaemon. The installed path
// differs from kHelper but ends in the same file name; with digest aa11 the entry is passed over,
// with ff00 it is reported.
TEST(GuardFindingBuildersTest, OurDaemonWhereThisSystemInstallsItIsNoUnsignedService)
{
    // The package and the application's installer put the daemon under /usr/libexec; the
    // wiring still names the other system's place.
    const QString installed = QStringLiteral("/usr/libexec/zelvix/com.zelvix.helper");
    const QString unit = QStringLiteral("/usr/lib/systemd/system/com.zelvix.helper.service");
    // Finds nothing for any file, so the digest is the one thing that varies between the two
    // passes. The return type is spelled out to make the empty value an optional DetectionResult.
    const auto evaluate = [](const QUrl&) { return std::optional<DetectionResult>(); };
    for (const auto& [digest, reported] : {std::pair{QStringLiteral("aa11"), false}, std::pair{QStringLiteral("ff00"), true}}) {
        test::FakeGuardSubEngines files;
        // Program and unit file both exist, which keeps the orphaned and missing file cases out of
        // this test.
        files.existingFiles.insert(installed);
        files.existingFiles.insert(unit);
        files.digests.insert(installed, digest);
        PersistenceScanItem entry;
        entry.id = unit;
        entry.name = GuardSentence::plain(QStringLiteral("com.zelvix.helper"));
        entry.category = FindingCategory::systemLaunchDaemon;
        entry.configurationURL = QUrl::fromLocalFile(unit);
        entry.executableURL = QUrl::fromLocalFile(installed);
        const auto finding = persistence(entry, files, evaluate, OwnDaemon{kHelper, QStringLiteral("aa11")});
        EXPECT_EQ(finding.has_value(), reported) << digest.toStdString();
    }
}

// The category is the one that gets a property list daemon with an unsigned program reported in
// the table above. The entry looks like a unit in its id, its name phrase and its metadata at
// once, so this test does not tell which of them the builder goes by.
TEST(GuardFindingBuildersTest, AServiceUnitIsNeverAnUnsignedServiceForItsProgramAlone)
{
    test::FakeGuardSubEngines files;
    const QString program = QStringLiteral("/usr/sbin/sshd");
    // Only the program is present to the fake, and no signature is registered for it. The unit
    // file is left out of the existing files.
    files.existingFiles.insert(program);
    PersistenceScanItem entry;
    entry.id = QStringLiteral("/etc/systemd/system/ssh.service");
    entry.name = GuardSentence::of(GuardPhraseKind::nameSystemdUnit, {QStringLiteral("ssh.service")});
    entry.category = FindingCategory::systemLaunchDaemon;
    entry.configurationURL = QUrl::fromLocalFile(entry.id);
    entry.executableURL = QUrl::fromLocalFile(program);
    entry.rawMetadata = {{QStringLiteral("unit"), QStringLiteral("ssh.service")}};
    const auto evaluate = [&](const QUrl& url) { return files.evaluate(url); };
    EXPECT_FALSE(persistence(entry, files, evaluate).has_value());
    // Its own reasons still make it a finding.
    entry.suspiciousReasons = {GuardSentence::plain(QStringLiteral("reason"))};
    // The same entry is used again with one reason added, so the reason is the sole cause of the
    // changed outcome. The finding's contents are not looked at here.
    ASSERT_TRUE(persistence(entry, files, evaluate).has_value());
}

// Walks down the choice of target with one entry that is changed step by step: an absolute id,
// then an id that is no path, then a program. The orphaned flag makes sure there is a finding to
// inspect each time.
TEST(GuardFindingBuildersTest, EntryWithoutFilesFallsBackForItsTarget)
{
    test::FakeGuardSubEngines files;
    PersistenceScanItem entry;
    entry.name = GuardSentence::plain(QStringLiteral("job"));
    entry.category = FindingCategory::systemLaunchDaemon;
    entry.isOrphaned = true;
    const auto evaluate = [&](const QUrl& url) { return files.evaluate(url); };

    // An absolute id becomes the target as it stands. The line number suffix is kept, so the
    // target is /etc/crontab:3 and not /etc/crontab.
    entry.id = QStringLiteral("/etc/crontab:3");
    auto finding = persistence(entry, files, evaluate);
    ASSERT_TRUE(finding.has_value());
    EXPECT_EQ(finding->targetURL, QUrl::fromLocalFile(QStringLiteral("/etc/crontab:3")));
    EXPECT_FALSE(finding->executableURL.has_value());
    // With neither a configuration file nor a program there is nothing that could be moved away,
    // although a target URL is still given.
    EXPECT_FALSE(finding->isQuarantinable);
    // The digest field holds the word none here, while the missing MD5 is a nullopt. Code that
    // reads the evidence has to treat the two differently.
    EXPECT_EQ(finding->evidence.sha256, QStringLiteral("none"));
    EXPECT_EQ(finding->evidence.md5, std::nullopt);
    EXPECT_EQ(finding->evidence.fileSize, 0);
    EXPECT_EQ(finding->evidence.codeSigning, CodeSigningReport::unsignedDefault());
    // Must stay ahead of the later steps, which reuse the same fake. An entry without files may
    // not cause any recorded query.
    EXPECT_TRUE(files.calls().isEmpty());

    entry.id = QStringLiteral("SystemExtension:com.vendor.ext");
    finding = persistence(entry, files, evaluate);
    // An id that is no absolute path is resolved against the working directory. The expected value
    // is computed the same way, so the test does not depend on where it is run.
    EXPECT_EQ(finding->targetURL, QUrl::fromLocalFile(QDir::current().absoluteFilePath(entry.id)));

    // The id from the step before is still set, which shows that a program takes precedence over
    // it. The fake does not list the program as existing, so being quarantinable here follows from
    // the URL being given.
    entry.executableURL = QUrl::fromLocalFile(kProgram);
    finding = persistence(entry, files, evaluate);
    EXPECT_EQ(finding->targetURL, QUrl::fromLocalFile(kProgram));
    EXPECT_TRUE(finding->isQuarantinable);
}

// A finding that has already been built, next to the value each of its fields should have. Unlike
// the verdict table, the builders run while the table is being initialised, before any row's trace
// is in place.
struct FieldCase
{
    const char* name;
    GuardFinding finding;
    QString title;
    QUrl target;
    std::optional<QUrl> executable;
    FindingCategory category;
    ThreatSeverity severity;
    // These builders have no file to digest, so the field carries a marker made from the item,
    // such as proc_4242 for a process.
    QString sha256;
    CodeSignStatus status;
    QString rule;
    QString engine;
    // One element per reason. An item without a reason is expected to give a list with one empty
    // string, not an empty list.
    QStringList matched;
    // Empty for processes, sockets and libraries. Extensions, profiles and network threats use the
    // item's id, and privacy permissions the client identifier.
    QString allowlistKey;
    bool quarantinable;
};

// Each item is given values that differ from field to field, so a builder that reads the wrong
// field is caught. Where two fields could be confused, as with a profile's id and identifier, the
// table expects each in its own place.
TEST(GuardFindingBuildersTest, OtherBuildersFillEveryField)
{
    ProcessTreeNode node;
    node.pid = 4242;
    node.name = QStringLiteral("bash");
    node.executablePath = QStringLiteral("/usr/bin/bash");
    node.codeSignStatus = CodeSignStatus::adHoc;
    node.suspiciousReasons = {GuardSentence::plain(QStringLiteral("powłoka z przeglądarki"))};

    NetworkConnectionItem connection;
    connection.id = QStringLiteral("4242-tcp-127.0.0.1:4444");
    connection.processName = QStringLiteral("nc");
    connection.executablePath = QStringLiteral("/usr/bin/nc");
    connection.localAddress = QStringLiteral("127.0.0.1");
    connection.localPort = 4444;
    connection.codeSignStatus = CodeSignStatus::selfSigned;

    BrowserExtensionItem extension;
    extension.id = QStringLiteral("abcdefghijklmnop");
    extension.browser = BrowserType::brave;
    extension.name = QStringLiteral("Coupons");
    extension.directoryURL = QUrl::fromLocalFile(QStringLiteral("/home/u/.config/BraveSoftware/ext"));
    extension.suspiciousReasons = {GuardSentence::plain(QStringLiteral("r1")), GuardSentence::plain(QStringLiteral("r2"))};

    DylibAuditItem library;
    library.name = GuardSentence::plain(QStringLiteral("libhook.dylib"));
    library.dylibPath = QStringLiteral("/tmp/libhook.dylib");
    library.category = DylibThreatCategory::reexportProxy;
    library.severity = ThreatSeverity::critical;
    library.codeSigning = signedAs(CodeSignStatus::adHoc);
    library.details = GuardSentence::plain(QStringLiteral("szczegóły"));
    // Differs from the first library in its category alone. That moves the finding from dylibProxy
    // to dylibInsert and changes title and rule name, while the marker stays the same because it
    // is hashed from the name.
    DylibAuditItem insert = library;
    insert.category = DylibThreatCategory::loadedFromTemporaryDir;

    ConfigurationProfileItem profile;
    // Two identifiers with two uses: the marker becomes profile_com.mdm.root, whereas the
    // allowlist key is profile-1. Swapping them would lose the entries users have allowed.
    profile.id = QStringLiteral("profile-1");
    profile.profileIdentifier = QStringLiteral("com.mdm.root");
    profile.profileName = QStringLiteral("Root CA");
    profile.severity = ThreatSeverity::high;
    profile.suspiciousReasons = {GuardSentence::plain(QStringLiteral("Root CA"))};

    NetworkIntegrityThreat threat;
    threat.id = QStringLiteral("arp-spoof");
    threat.title = GuardSentence::plain(QStringLiteral("ARP spoofing"));
    threat.details = GuardSentence::plain(QStringLiteral("dwa adresy MAC"));
    threat.severity = ThreatSeverity::high;
    // Deliberately not the category expected in the finding: the builder reports
    // dnsIntegrityThreat whatever is set here, and points at the hosts file even for an ARP
    // threat.
    threat.category = FindingCategory::suspiciousNetworkSocket;

    TCCPermissionEntry bundleClient;
    bundleClient.service = TCCPermissionCategory::camera;
    bundleClient.clientIdentifier = QStringLiteral("com.vendor.app");
    bundleClient.codeSigning = signedAs(CodeSignStatus::developerIDUnnotarized);
    // Copied before the reason is set, so the bundle client keeps none and covers the empty case.
    // An identifier that is a path serves as both target and executable; a bundle id yields no
    // executable.
    TCCPermissionEntry pathClient = bundleClient;
    pathClient.clientIdentifier = QStringLiteral("/opt/tool");
    pathClient.suspiciousReason = GuardSentence::plain(QStringLiteral("powód"));

    const QUrl hosts = QUrl::fromLocalFile(QStringLiteral("/etc/hosts"));
    // A bundle id is not an absolute path, so its target is the name resolved against the working
    // directory, the same fallback as for persistence entries.
    const QUrl bundleURL =
        QUrl::fromLocalFile(QDir::current().absoluteFilePath(QStringLiteral("com.vendor.app")));
    // Uses the shared hash helper and not a literal, so the table checks that the name is what
    // gets hashed and how the prefix is joined, not the hash itself.
    const QString libraryMarker = QStringLiteral("dylib_") + GuardMarkers::markerHash(library.name.polish());
    const FieldCase cases[] = {
        {"process",
         process(node),
         QStringLiteral("Podejrzany proces [PID 4242]: bash"),
         QUrl::fromLocalFile(node.executablePath),
         QUrl::fromLocalFile(node.executablePath),
         FindingCategory::suspiciousProcessActivity,
         ThreatSeverity::high,
         QStringLiteral("proc_4242"),
         CodeSignStatus::adHoc,
         QStringLiteral("SUSPICIOUS_PROCESS_TREE_RCE"),
         QStringLiteral("ProcessTreeAuditor"),
         GuardSentences::polish(node.suspiciousReasons),
         {},
         false},
        {"socket without a reason",
         socket(connection),
         QStringLiteral("Podejrzany proces sieciowy: nc (127.0.0.1:4444)"),
         QUrl::fromLocalFile(QStringLiteral("/usr/bin/nc")),
         QUrl::fromLocalFile(QStringLiteral("/usr/bin/nc")),
         FindingCategory::suspiciousNetworkSocket,
         ThreatSeverity::critical,
         QStringLiteral("network_socket"),
         CodeSignStatus::selfSigned,
         QStringLiteral("NETWORK_SUSPICIOUS_SOCKET"),
         QStringLiteral("NetworkProcessMonitor"),
         {QString()},
         {},
         false},
        {"extension", GuardFindingBuilders::extension(extension),
         QStringLiteral("Podejrzane rozszerzenie Brave Browser: Coupons"), extension.directoryURL,
         extension.directoryURL, FindingCategory::browserExtension, ThreatSeverity::high,
         QStringLiteral("browser_ext_abcdefghijklmnop"), CodeSignStatus::unsigned_,
         QStringLiteral("SUSPICIOUS_BROWSER_EXTENSION"), QStringLiteral("BrowserExtensionScanner"),
         GuardSentences::polish(extension.suspiciousReasons), extension.id, false},
        {"proxy library",
         GuardFindingBuilders::library(library),
         DylibThreatCategories::rawValue(DylibThreatCategory::reexportProxy) +
             QStringLiteral(": libhook.dylib"),
         QUrl::fromLocalFile(library.dylibPath),
         QUrl::fromLocalFile(library.dylibPath),
         FindingCategory::dylibProxy,
         ThreatSeverity::critical,
         libraryMarker,
         CodeSignStatus::adHoc,
         QStringLiteral("DYLIB_INJECTION_reexportProxy"),
         QStringLiteral("DylibInjectionAuditor"),
         {library.details.polish()},
         {},
         false},
        {"inserted library",
         GuardFindingBuilders::library(insert),
         DylibThreatCategories::rawValue(insert.category) + QStringLiteral(": libhook.dylib"),
         QUrl::fromLocalFile(library.dylibPath),
         QUrl::fromLocalFile(library.dylibPath),
         FindingCategory::dylibInsert,
         ThreatSeverity::critical,
         libraryMarker,
         CodeSignStatus::adHoc,
         QStringLiteral("DYLIB_INJECTION_loadedFromTemporaryDir"),
         QStringLiteral("DylibInjectionAuditor"),
         {library.details.polish()},
         {},
         false},
        {"profile", GuardFindingBuilders::profile(profile),
         QStringLiteral("Podejrzany profil konfiguracyjny: Root CA"),
         QUrl::fromLocalFile(QStringLiteral("/Library/ConfigurationProfiles")), std::nullopt,
         FindingCategory::configurationProfile, ThreatSeverity::high, QStringLiteral("profile_com.mdm.root"),
         CodeSignStatus::unsigned_, QStringLiteral("SUSPICIOUS_CONFIGURATION_PROFILE"),
         QStringLiteral("ConfigurationProfilesAuditor"), GuardSentences::polish(profile.suspiciousReasons), profile.id, false},
        {"ARP threat still points at the hosts file",
         dns(threat),
         QStringLiteral("ARP spoofing"),
         hosts,
         std::nullopt,
         FindingCategory::dnsIntegrityThreat,
         ThreatSeverity::high,
         QStringLiteral("dns_arp-spoof"),
         CodeSignStatus::unsigned_,
         QStringLiteral("DNS_HOSTS_TAMPERING"),
         QStringLiteral("NetworkIntegrityAuditor"),
         {threat.details.polish()},
         threat.id,
         false},
        {"bundle-id privacy client",
         privacyPermission(bundleClient),
         QStringLiteral("Niezaufana aplikacja z uprawnieniem ") +
             TCCPermissionCategories::displayName(TCCPermissionCategory::camera) +
             QStringLiteral(": com.vendor.app"),
         bundleURL,
         std::nullopt,
         FindingCategory::excessivePermission,
         ThreatSeverity::high,
         QStringLiteral("tcc_entry"),
         CodeSignStatus::developerIDUnnotarized,
         QStringLiteral("TCC_SUSPICIOUS_PERMISSION"),
         QStringLiteral("TCCAuditor"),
         {QString()},
         QStringLiteral("com.vendor.app"),
         false},
        {"path privacy client",
         privacyPermission(pathClient),
         QStringLiteral("Niezaufana aplikacja z uprawnieniem ") +
             TCCPermissionCategories::displayName(TCCPermissionCategory::camera) +
             QStringLiteral(": /opt/tool"),
         QUrl::fromLocalFile(QStringLiteral("/opt/tool")),
         QUrl::fromLocalFile(QStringLiteral("/opt/tool")),
         FindingCategory::excessivePermission,
         ThreatSeverity::high,
         QStringLiteral("tcc_entry"),
         CodeSignStatus::developerIDUnnotarized,
         QStringLiteral("TCC_SUSPICIOUS_PERMISSION"),
         QStringLiteral("TCCAuditor"),
         {QStringLiteral("powód")},
         QStringLiteral("/opt/tool"),
         false},
    };
    // The three checks on MD5, size and property list content have no column, as the same empty
    // values hold for every item built without a file source.
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        const GuardFinding& f = c.finding;
        EXPECT_EQ(f.title.polish(), c.title);
        EXPECT_EQ(f.targetURL, c.target);
        EXPECT_EQ(f.executableURL, c.executable);
        EXPECT_EQ(f.category, c.category);
        EXPECT_EQ(f.severity, c.severity);
        EXPECT_EQ(f.evidence.sha256, c.sha256);
        EXPECT_EQ(f.evidence.codeSigning.status, c.status);
        EXPECT_EQ(f.evidence.matchedRuleName, c.rule);
        EXPECT_EQ(f.evidence.detectionEngine, c.engine);
        EXPECT_EQ(f.evidence.matchedStrings(), c.matched);
        EXPECT_EQ(f.evidence.md5, std::nullopt);
        EXPECT_EQ(f.evidence.fileSize, 0);
        EXPECT_EQ(f.evidence.rawPlistContent, std::nullopt);
        EXPECT_EQ(f.allowlistKey, c.allowlistKey);
        EXPECT_EQ(f.isQuarantinable, c.quarantinable);
        // The id is not predictable, so it is only required to be set.
        EXPECT_FALSE(f.id.isNull());
    }
    // Only the given status: no names, no chain, no entitlements.
    EXPECT_EQ(process(node).evidence.codeSigning, statusOnly(CodeSignStatus::adHoc));
    // The library item brings a full signing report, which must arrive whole, signer's name
    // included. The process above has only a status to give.
    EXPECT_EQ(GuardFindingBuilders::library(library).evidence.codeSigning, library.codeSigning);
}

// Here the evidence comes from the file and the verdict from the detection. Digest, size and
// signature are looked up in the fake by path, while severity, rule and engine are copied from the
// DetectionResult.
TEST(GuardFindingBuildersTest, QuickFileCarriesTheFilesEvidence)
{
    test::FakeGuardSubEngines files;
    const QString path = QStringLiteral("/home/u/Downloads/setup.sh");
    files.digests.insert(path, QStringLiteral("c0ffee"));
    files.sizes.insert(path, 77);
    files.signatures.insert(path, signedAs(CodeSignStatus::adHoc));
    const DetectionResult detection{QStringLiteral("Shlayer"), ThreatSeverity::critical,
                                    QStringLiteral("YARARules"), QStringLiteral("SHLAYER_DROPPER"),
                                    GuardSentence::plain(QStringLiteral("curl | sh"))};
    const GuardFinding f = quickFile(QUrl::fromLocalFile(path), detection, files);
    // Threat name and bare file name are joined; the folder appears only in the target.
    EXPECT_EQ(f.title.polish(), QStringLiteral("Shlayer w setup.sh"));
    EXPECT_EQ(f.targetURL, QUrl::fromLocalFile(path));
    EXPECT_EQ(f.executableURL, QUrl::fromLocalFile(path));
    EXPECT_EQ(f.category, FindingCategory::malwareSignature);
    EXPECT_EQ(f.severity, ThreatSeverity::critical);
    EXPECT_EQ(f.evidence.sha256, QStringLiteral("c0ffee"));
    EXPECT_EQ(f.evidence.md5, QStringLiteral("md5:setup.sh"));
    EXPECT_EQ(f.evidence.fileSize, 77);
    EXPECT_EQ(f.evidence.codeSigning, signedAs(CodeSignStatus::adHoc));
    EXPECT_EQ(f.evidence.matchedRuleName, QStringLiteral("SHLAYER_DROPPER"));
    EXPECT_EQ(f.evidence.detectionEngine, QStringLiteral("YARARules"));
    // The detection's description is the matched string. In a persistence finding the entry's
    // reasons take that place, even when a detection made the verdict.
    EXPECT_EQ(f.evidence.matchedStrings(), QStringList{QStringLiteral("curl | sh")});
    EXPECT_TRUE(f.isQuarantinable);
    // The builder sets no key of its own, unlike the one for persistence entries.
    EXPECT_TRUE(f.allowlistKey.isEmpty());
}

} // namespace
} // namespace zelvix

namespace zelvix {
namespace {

// Eight copies of one program run from memory are one finding that names every process; a
// copy with other reasons, or another program, is its own.
TEST(GuardFindingBuildersGroupTest, ProcessesOfOneProgramForTheSameReasonsAreOneFinding)
{
    // Eight nodes that differ in their pid alone, 101 to 108, so pid must not take part in the
    // comparison.
    QList<ProcessTreeNode> nodes;
    for (qint32 pid = 101; pid <= 108; ++pid) {
        ProcessTreeNode node;
        node.pid = pid;
        node.name = QStringLiteral("kworker");
        node.executablePath = QStringLiteral("/memfd:x (deleted)");
        node.suspiciousReasons = {GuardSentence::of(GuardPhraseKind::reasonDeletedProgram, {"/memfd:x (deleted)"})};
        nodes.append(node);
    }
    // Shares name and path with the rest and has one more reason, which by itself has to be enough
    // to set it apart.
    ProcessTreeNode other = nodes.first();
    other.pid = 200;
    other.suspiciousReasons.append(GuardSentence::plain(QStringLiteral("inny")));
    // Put between 103 and 104, so the equal nodes are no longer adjacent. Grouping that compared
    // only neighbours would give three groups.
    nodes.insert(3, other);

    const QList<QList<ProcessTreeNode>> groups = GuardFindingBuilders::groupedBySameProgram(nodes);
    // Fatal on purpose, since the lines below index both groups. The groups come in the order in
    // which their first process appears, so the large one is first.
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].size(), 8);
    EXPECT_EQ(groups[1].size(), 1);
    const GuardFinding grouped = GuardFindingBuilders::process(groups[0]);
    // The pids are listed in the order of the input, while the marker that follows takes the first
    // of them, 101.
    EXPECT_EQ(grouped.title.polish(), QStringLiteral("Podejrzany proces [PID 101, 102, 103, 104, 105, 106, 107, 108]: kworker"));
    EXPECT_EQ(grouped.evidence.sha256, QStringLiteral("proc_101"));
    // The shared reason is expected once, not eight times, and with the path filled into its
    // Polish sentence.
    EXPECT_EQ(grouped.evidence.matchedStrings(),
              QStringList{QStringLiteral("Proces wykonuje się z usuniętego pliku: /memfd:x (deleted)")});
    // A group of one reads exactly like a single process: one pid in the brackets and no trace of
    // the other group.
    EXPECT_EQ(GuardFindingBuilders::process(groups[1]).title.polish(), QStringLiteral("Podejrzany proces [PID 200]: kworker"));
}

} // namespace
} // namespace zelvix
