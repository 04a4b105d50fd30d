/*
 * Runs the sudoers auditor against fixture machines, whose files lie under a folder that takes the
 * place of the system root, and checks its verdicts on sudo rule files and privileged helper
 * programs. A test writes files at logical paths, sets an owner, mode or signature verdict, takes
 * a report from auditSudoersAndPrivilegedHelpers, and in several cases turns it into findings with
 * findingsFromReport. Host paths serve for chown, chmod and links, while reports and findings
 * speak in logical paths. The digest of the installed daemon is static state of the auditor, so
 * the test that sets it also clears it.
 */
#include "SudoersIntegrityAuditor.h"
#include "AuditorFixture.h"
#include "FileDigest.h"
#include "GuardMarkers.h"
#include "HelperProtocol.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace zelvix {
namespace {

using test::AuditorFixture;

/// Writes a rule file with an owner and mode of its own; answers its logical path.
QString writeRuleFile(AuditorFixture& machine, const QString& logical, const QByteArray& text, uid_t owner,
                      mode_t mode)
{
    machine.writeSystem(logical, text);
    const QByteArray host = QFile::encodeName(machine.paths().map(logical));
    // Setting the owner needs root, so this fails for an ordinary user. EXPECT is used because the
    // ASSERT macros return without a value, which cannot compile in a function returning a
    // QString.
    EXPECT_EQ(::chown(host.constData(), owner, 0), 0);
    EXPECT_EQ(::chmod(host.constData(), mode), 0);
    return logical;
}

// One threat that a case expects. The suffix is appended to the rule file's path: empty for owner
// and mode, which concern the whole file, or a colon and the line number, counted from one, for a
// rule line.
struct Expected
{
    const char* issue;
    ThreatSeverity severity;
    const char* pathSuffix;
};

// Each row gets a machine with a single rule file, and the report must list exactly the expected
// threats in order: owner, then mode, then rule lines from top to bottom.
TEST(SudoersIntegrityAuditor, JudgesOwnerModeAndRuleLines)
{
    const QString owner = QStringLiteral("Nieprawidłowy właściciel pliku sudoers");
    const QString mode = QStringLiteral("Naruszenie restrykcji uprawnień zapisu");
    const QString nopasswd = QStringLiteral("Dyrektywa NOPASSWD: ALL");
    struct Case
    {
        const char* label;
        QByteArray text;
        uid_t owner;
        mode_t mode;
        QList<Expected> expected;
    };
    const Case cases[] = {
        {"root 0440, no rules", "Defaults env_reset\n", 0, 0440, {}},
        {"uid 501, 0660",
         "",
         501,
         0660,
         {{"owner", ThreatSeverity::critical, ""}, {"mode", ThreatSeverity::critical, ""}}},
        {"0444 is not writable", "", 0, 0444, {}},
        {"0642 other-write", "", 0, 0642, {{"mode", ThreatSeverity::critical, ""}}},
        {"comments and tags",
         "# bob ALL=(ALL) NOPASSWD: ALL\n"
         "%admin ALL=(ALL) NOPASSWD: ALL\n"
         "\t root ALL=(ALL) NOPASSWD: ALL\n"
         "bob ALL=(ALL) NOPASSWD: ALL\n"
         "carol ALL=(root) NOPASSWD: /usr/bin/apt\n"
         "dave ALL=(ALL) nopasswd: ALL\n",
         0,
         0440,
         {{"nopasswd", ThreatSeverity::high, ":2"},
          {"nopasswd", ThreatSeverity::high, ":3"},
          {"nopasswd", ThreatSeverity::critical, ":4"},
          {"nopasswd", ThreatSeverity::critical, ":5"}}},
        {"CR LF counts twice",
         "Defaults x\r\nbob ALL=(ALL) NOPASSWD: ALL",
         0,
         0440,
         {{"nopasswd", ThreatSeverity::critical, ":3"}}},
        {"Unicode and page breaks",
         "a\xe2\x80\xa8"
         "b\x0b"
         "c\x0c"
         "\xc2\x85\xc2\xa0"
         "bob ALL=(ALL) NOPASSWD: ALL\xe2\x80\xa9",
         0,
         0440,
         {{"nopasswd", ThreatSeverity::critical, ":5"}}},
        {"not UTF-8", "\xff bob ALL=(ALL) NOPASSWD: ALL\n", 0, 0440, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        AuditorFixture machine;
        const QString path =
            writeRuleFile(machine, QStringLiteral("/etc/sudoers.d/rules"), c.text, c.owner, c.mode);
        const SudoersIntegrityReport report =
            SudoersIntegrityAuditor(machine.paths(), machine.signatures()).auditSudoersAndPrivilegedHelpers();
        // A wrong count must stop the test here, because the loop indexes both lists by one
        // position.
        ASSERT_EQ(report.sudoersThreats.size(), c.expected.size());
        for (qsizetype i = 0; i < c.expected.size(); ++i) {
            const SudoersThreatItem& threat = report.sudoersThreats[i];
            const QString issue = QString::fromLatin1(c.expected[i].issue);
            EXPECT_EQ(threat.issueType.polish(), issue == QLatin1String("owner")  ? owner
                                        : issue == QLatin1String("mode") ? mode
                                                                         : nopasswd);
            EXPECT_EQ(threat.severity, c.expected[i].severity);
            EXPECT_EQ(threat.filePath, path + QString::fromLatin1(c.expected[i].pathSuffix));
        }
        // No helper program is installed, so compliance rests on the rule file alone.
        EXPECT_EQ(report.isCompliant(), c.expected.isEmpty());
    }
}

// One file breaks all three rules, and its threats are followed from report to findings. The texts
// must carry the UID in decimal, the mode in octal with its leading zero, and the rule without
// surrounding white space, the no-break space included.
TEST(SudoersIntegrityAuditor, TextsCarryTheOwnerTheModeAndTheTrimmedRule)
{
    AuditorFixture machine;
    writeRuleFile(machine, SudoersIntegrityAuditor::sudoersFile, "\xc2\xa0 bob ALL=(ALL) NOPASSWD: ALL \t\n",
                  501, 0660);
    SudoersIntegrityAuditor auditor(machine.paths(), machine.signatures());
    const SudoersIntegrityReport report = auditor.auditSudoersAndPrivilegedHelpers();
    ASSERT_EQ(report.sudoersThreats.size(), 3);
    EXPECT_EQ(report.sudoersThreats[0].details.polish(),
              QStringLiteral(
                  "Plik sudoers nie należy do użytkownika root (UID: 501). Ryzyko eskalacji uprawnień!"));
    EXPECT_EQ(report.sudoersThreats[1].details.polish(),
              QStringLiteral(
                  "Plik sudoers posiada uprawnienia zapisu dla grupy lub innych (0660). Powinno być 0440!"));
    EXPECT_EQ(
        report.sudoersThreats[2].details.polish(),
        QStringLiteral("Wykryto regułę zezwalającą na wykonanie dowolnego polecenia jako root bez hasła: "
                       "'bob ALL=(ALL) NOPASSWD: ALL'"));

    EXPECT_EQ(report.sudoersThreats[2].issueType.kind, GuardPhraseKind::sudoersIssueNopasswd);
    EXPECT_EQ(report.sudoersThreats[2].details.values.size(), 1);

    const QList<GuardFinding> findings = auditor.findingsFromReport(report);
    ASSERT_EQ(findings.size(), 3);
    const GuardFinding& rule = findings[2];
    EXPECT_EQ(rule.title.polish(), QStringLiteral("Naruszenie Sudoers: Dyrektywa NOPASSWD: ALL"));
    EXPECT_EQ(rule.title.values.at(0), report.sudoersThreats[2].issueType) << "the issue as its sentence";
    EXPECT_EQ(rule.title, GuardSentence::fromPolish(rule.title.polish()))
        << "a title stored as its text alone reads back as made";
    // The target is the file itself: the :1 of the threat's path is cut off here but stays in the
    // text hashed for the marker below.
    EXPECT_EQ(rule.targetURL, QUrl::fromLocalFile(QStringLiteral("/etc/sudoers")));
    EXPECT_FALSE(rule.executableURL.has_value());
    EXPECT_EQ(rule.category, FindingCategory::sudoersIntegrityViolation);
    // This field holds no digest of the file's content but a prefix and a hash of path and line,
    // so lines of one file get markers of their own.
    EXPECT_EQ(rule.evidence.sha256, QStringLiteral("sudoers_") + GuardMarkers::markerHash("/etc/sudoers:1"));
    EXPECT_EQ(rule.evidence.matchedRuleName, QStringLiteral("SUDOERS_INTEGRITY_VIOLATION"));
    EXPECT_EQ(rule.evidence.detectionEngine, QStringLiteral("SudoersIntegrityAuditor"));
    EXPECT_EQ(rule.evidence.matchedStrings(), QStringList{report.sudoersThreats[2].details.polish()});
    EXPECT_EQ(rule.evidence.codeSigning, CodeSigningReport::unsignedDefault());
    // The owner and mode threats share one path without a line number, so their ids must still
    // tell them apart.
    EXPECT_NE(findings[0].id, findings[1].id);
}

// Both rules share file and issue, so their keys differ through the rule quoted in the details. A
// key is path, #, issue, colon and details; the line number is not part of it.
TEST(SudoersIntegrityAuditor, EachRuleLineHasAnAllowlistKeyOfItsOwn)
{
    AuditorFixture machine;
    writeRuleFile(machine, QStringLiteral("/etc/sudoers.d/extra"),
                  "bob ALL=(ALL) NOPASSWD: ALL\neve ALL=(ALL) NOPASSWD: ALL\n", 0, 0440);
    SudoersIntegrityAuditor auditor(machine.paths(), machine.signatures());
    const QList<GuardFinding> findings = auditor.findingsFromReport(auditor.auditSudoersAndPrivilegedHelpers());
    ASSERT_EQ(findings.size(), 2);
    const QString file = QStringLiteral("/etc/sudoers.d/extra");
    EXPECT_EQ(findings[0].targetURL.path(), file);
    EXPECT_EQ(findings[0].allowlistKey,
              file + QStringLiteral("#Dyrektywa NOPASSWD: ALL:Wykryto regułę zezwalającą na wykonanie dowolnego "
                                    "polecenia jako root bez hasła: 'bob ALL=(ALL) NOPASSWD: ALL'"));
    EXPECT_NE(findings[0].allowlistKey, findings[1].allowlistKey);
    EXPECT_EQ(GuardFindings::allowlistKeyOf(findings[1]), findings[1].allowlistKey);
}

// On Linux a link's own mode reads 0777, which would count as writable by others. No threat is
// expected, so the check has to follow the link to its 0440 target. A link that leads nowhere is
// passed over.
TEST(SudoersIntegrityAuditor, ALinkIsJudgedByTheRuleFileItPointsAt)
{
    AuditorFixture machine;
    writeRuleFile(machine, QStringLiteral("/etc/sudoers.d/target"), "Defaults x\n", 0, 0440);
    const QString link = machine.paths().map(QStringLiteral("/etc/sudoers.d/link"));
    // A relative target resolves from the link's own folder, so it stays inside the fixture and
    // does not reach the host's /etc.
    ASSERT_TRUE(QFile::link(QStringLiteral("target"), link));
    ASSERT_TRUE(QFile::link(QStringLiteral("missing"),
                            machine.paths().map(QStringLiteral("/etc/sudoers.d/dangling"))));
    const SudoersIntegrityReport report =
        SudoersIntegrityAuditor(machine.paths(), machine.signatures()).auditSudoersAndPrivilegedHelpers();
    EXPECT_TRUE(report.sudoersThreats.isEmpty());
    EXPECT_TRUE(report.isCompliant());
}

// Shows how the two judgements on helpers combine. A missing launch job alone rates medium and an
// ad-hoc signature high; with both, both reasons are listed and the rating stays high. A broken
// signature is critical even with its job in place.
TEST(SudoersIntegrityAuditor, JudgesHelpersBySignatureAndLaunchJob)
{
    AuditorFixture machine;
    const QString folder = SudoersIntegrityAuditor::helperToolsFolder;
    machine.writeSystem(folder + "/com.adhoc.helper", "x");
    machine.setVerdict(folder + "/com.adhoc.helper", CodeSignStatus::adHoc);
    // Two bytes of content, checked below as the finding's file size.
    machine.writeSystem(folder + "/com.apple.orphan", "xy");
    machine.setVerdict(folder + "/com.apple.orphan", CodeSignStatus::appleSystem);
    machine.writeSystem(folder + "/com.vendor.fine", "x");
    machine.setVerdict(folder + "/com.vendor.fine", CodeSignStatus::developerIDNotarized);
    // The job is matched by its file name, the helper's name plus .plist: this content names no
    // program and still prevents the orphan reason.
    machine.writeSystem("/Library/LaunchDaemons/com.vendor.fine.plist", "<plist/>");
    machine.writeSystem(folder + "/com.broken.helper", "x");
    machine.setVerdict(folder + "/com.broken.helper", CodeSignStatus::invalidSignature);
    machine.writeSystem("/Library/LaunchDaemons/com.broken.helper.plist", "<plist/>");

    SudoersIntegrityAuditor auditor(machine.paths(), machine.signatures());
    const SudoersIntegrityReport report = auditor.auditSudoersAndPrivilegedHelpers();
    ASSERT_EQ(report.privilegedHelpers.size(), 4);
    QHash<QString, PrivilegedHelperItem> byName;
    for (const PrivilegedHelperItem& helper : report.privilegedHelpers)
        byName.insert(helper.name, helper);
    const QString orphan = QStringLiteral("Możliwy osierocony demon roota (brak bezpośredniego pliku "
                                          "konfiguracyjnego w /Library/LaunchDaemons).");
    EXPECT_EQ(GuardSentences::polish(byName["com.adhoc.helper"].reasons),
              (QStringList{"Demon root podpisany nieautoryzowanym certyfikatem: Podpis ad-hoc (Lokalny).",
                           orphan}));
    EXPECT_EQ(byName["com.adhoc.helper"].severity, ThreatSeverity::high);
    EXPECT_EQ(GuardSentences::polish(byName["com.apple.orphan"].reasons), QStringList{orphan});
    EXPECT_EQ(byName["com.apple.orphan"].reasons[0].kind, GuardPhraseKind::reasonHelperOrphaned);
    EXPECT_EQ(byName["com.apple.orphan"].severity, ThreatSeverity::medium);
    EXPECT_FALSE(byName["com.vendor.fine"].isSuspicious);
    EXPECT_EQ(byName["com.vendor.fine"].severity, ThreatSeverity::info);
    EXPECT_EQ(byName["com.broken.helper"].severity, ThreatSeverity::critical);
    EXPECT_FALSE(report.isCompliant());

    const QList<GuardFinding> findings = auditor.findingsFromReport(report);
    // Four helpers give three findings, because com.vendor.fine is not suspicious and is left out.
    ASSERT_EQ(findings.size(), 3);
    for (const GuardFinding& finding : findings) {
        EXPECT_EQ(finding.category, FindingCategory::privilegedHelperAbuse);
        EXPECT_EQ(finding.executableURL, finding.targetURL);
        EXPECT_TRUE(finding.evidence.sha256.startsWith("helper_"));
        EXPECT_EQ(finding.evidence.matchedRuleName, QStringLiteral("PRIVILEGED_HELPER_ANOMALY"));
        if (finding.title.polish() == QStringLiteral("Podejrzany demon root: com.apple.orphan")) {
            EXPECT_EQ(finding.evidence.fileSize, 2);
        }
    }
}

// A helper at the install path is compared with a digest set beforehand. Matching bytes make up
// for the lack of a signature verdict but not for a missing launch job, which still rates medium.
// Other bytes rate critical even with the job present.
TEST(SudoersIntegrityAuditor, OurOwnDaemonIsTrustedOnlyWithTheBuiltDigest)
{
    // The literal is split after \x7f because E is a hex digit and would be read as part of the
    // escape.
    const QByteArray builtDaemon("\x7f"
                                 "ELF the daemon this build installs");
    struct Case
    {
        const char* label;
        QByteArray installed;
        bool withLaunchJob;
        bool compliant;
        ThreatSeverity severity;
    };
    const Case cases[] = {
        {"the built daemon", builtDaemon, true, true, ThreatSeverity::info},
        {"the built daemon without its job", builtDaemon, false, false, ThreatSeverity::medium},
        {"another binary in its place", QByteArray("#!/bin/sh\n"), true, false, ThreatSeverity::critical},
    };
    // Static, so it reaches the auditors built in the loop below and would stay set for later
    // tests in the same process.
    SudoersIntegrityAuditor::setTrustedHelperDigest(
        platform::FileDigest::ofBytes(platform::FileDigest::Algorithm::sha256, builtDaemon));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        AuditorFixture machine;
        machine.writeSystem(ZelvixIdentifiers::helperInstallPath, c.installed);
        if (c.withLaunchJob)
            machine.writeSystem("/Library/LaunchDaemons/com.zelvix.helper.plist", "<plist/>");
        const SudoersIntegrityReport report =
            SudoersIntegrityAuditor(machine.paths(), machine.signatures()).auditSudoersAndPrivilegedHelpers();
        ASSERT_EQ(report.privilegedHelpers.size(), 1);
        EXPECT_EQ(report.isCompliant(), c.compliant);
        EXPECT_EQ(report.privilegedHelpers[0].severity, c.severity);
    }
    // Ends the shared state and prepares the last check: the daemon and job that were compliant in
    // the first row are no longer so once the digest is withdrawn.
    SudoersIntegrityAuditor::setTrustedHelperDigest(QString());

    AuditorFixture machine;
    machine.writeSystem(ZelvixIdentifiers::helperInstallPath, builtDaemon);
    machine.writeSystem("/Library/LaunchDaemons/com.zelvix.helper.plist", "<plist/>");
    EXPECT_FALSE(SudoersIntegrityAuditor(machine.paths(), machine.signatures())
                     .auditSudoersAndPrivilegedHelpers()
                     .isCompliant());
}

// The helper folder exists but is empty, and the test writes no sudoers file: neither is a threat
// in itself.
TEST(SudoersIntegrityAuditor, AnEmptyMachineIsCompliant)
{
    AuditorFixture machine;
    QDir().mkpath(machine.paths().map(SudoersIntegrityAuditor::helperToolsFolder));
    SudoersIntegrityAuditor auditor(machine.paths(), machine.signatures());
    const SudoersIntegrityReport report = auditor.auditSudoersAndPrivilegedHelpers();
    EXPECT_TRUE(report.isCompliant());
    EXPECT_TRUE(auditor.findingsFromReport(report).isEmpty());
}

} // namespace
} // namespace zelvix
