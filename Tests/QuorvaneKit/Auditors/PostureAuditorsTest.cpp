/*
 * Exercises two scorers of a computer's security posture, a seven-check hardening audit and a
 * five-feature integrity report, against scripted answers. With a Mac tool runner passed in, a
 * test queues tool output, runs the audit and compares the score, grade and texts; without one, a
 * fake host reader supplies good, bad or unknown readings instead. Answers have to be queued
 * before the audit that uses them. In both scorers a protection that can't be read leaves the
 * total the score is measured against, so it neither earns nor costs points. The integrity tests
 * also drive a settable clock to check how long a report is kept, and a blocking runner to show
 * that the probes overlap.
 */
#include "AuditorFixture.h"
#include "GuardJson.h"
#include "SystemHardeningAuditor.h"
#include "SystemIntegritySentinel.h"

#include "fake/FakeHostPostureReader.h"
#include "fake/FakeToolRunner.h"
#include "macos/MacPostureToolRunner.h"

#include <QtConcurrent/QtConcurrentRun>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace zelvix {
namespace {

using platform::FakeToolRunner;
using test::AuditorFixture;

// The host reader handed over wherever the Mac tools are in use. Since it has no readings to
// offer, a check that passes in those tests owes its result to the queued tool output or the
// preferences file.
platform::HostPostureReader& nothingKnown()
{
    return platform::HostPostureReader::nothingKnown();
}

// These paths have to match the executables the posture runner asks for, character for character,
// because the fake runner's answers are queued under them and RendezvousRunner compares against
// one of them.
const QString kCsrutil = QStringLiteral("/usr/bin/csrutil");
const QString kFdesetup = QStringLiteral("/usr/bin/fdesetup");
const QString kSpctl = QStringLiteral("/usr/sbin/spctl");
const QString kFirewall = QStringLiteral("/usr/libexec/ApplicationFirewall/socketfilterfw");
const QString kLaunchctl = QStringLiteral("/bin/launchctl");

// Wraps the body in a property list whose top level is a dictionary. The body goes in unescaped,
// so it must be well-formed key and value pairs; an empty body gives a valid, empty dictionary,
// which the update check counts as on.
QByteArray updatePreferences(const QByteArray& body)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)" + body + "</dict></plist>";
}

// The wanted state of the seven checks, in the order of the report's items, so sip is items[0] and
// updates is items[6]. Tests fill it by position, so reordering the fields would silently change
// what each case means.
struct Posture
{
    // True is the good state throughout, which is why the remote login field is sshOff: it is true
    // when no SSH service is loaded.
    bool sip, fileVault, gatekeeper, firewall, stealth, sshOff, updates;
};

// Queues one answer for each of the six checks that run a tool. The seventh, updates, is read from
// a preferences file, so p.updates has no effect here and the caller must write that file itself.
void enqueueHardening(FakeToolRunner& tools, const Posture& p)
{
    tools.enqueue(kCsrutil, {"status"},
                  FakeToolRunner::exited(0, p.sip ? "System Integrity Protection status: enabled.\n"
                                                  : "System Integrity Protection status: disabled.\n"));
    // The arguments are named along with the executable because a tool may be asked more than
    // once: the firewall tool gets two different questions, and each needs its own answer.
    tools.enqueue(kFdesetup, {"status"},
                  FakeToolRunner::exited(0, p.fileVault ? "FileVault is On.\n" : "FileVault is Off.\n"));
    tools.enqueue(
        kSpctl, {"--status"},
        FakeToolRunner::exited(0, p.gatekeeper ? "assessments enabled\n" : "assessments disabled\n"));
    tools.enqueue(kFirewall, {"--getglobalstate"},
                  FakeToolRunner::exited(0, p.firewall ? "Firewall is enabled. (State = 1)\n"
                                                       : "Firewall is disabled. (State = 0)\n"));
    tools.enqueue(
        kFirewall, {"--getstealthmode"},
        FakeToolRunner::exited(0, p.stealth ? "Stealth mode enabled\n" : "Stealth mode disabled\n"));
    // This check is inverted: exit code 113 with no standard output means the service isn't there
    // and the check passes, while exit code 0 with a running state means SSH is on and it fails.
    tools.enqueue(kLaunchctl, {"print", "system/com.openssh.sshd"},
                  FakeToolRunner::exited(p.sshOff ? 113 : 0,
                                         p.sshOff ? "" : "system/com.openssh.sshd = {\n\tstate = running\n}",
                                         p.sshOff ? "Could not find service" : ""));
}

// The cases together fix the weights: SIP and FileVault 20 each, Gatekeeper and the firewall 15
// each, and stealth mode, SSH and updates 10 each, 100 in all. With SIP and FileVault off, 100 -
// 20 - 20 leaves 60, grade C.
TEST(SystemHardeningAuditor, WeighsThePassedChecksIntoScoreAndGrade)
{
    struct Case
    {
        const char* label;
        Posture posture;
        int score;
        const char* grade;
    };
    // Turning off a single check isolates its weight: without SIP the score is 80, without
    // Gatekeeper 85. The last three checks alone give 10 + 10 + 10 = 30, grade F.
    const Case cases[] = {
        {"all seven", {true, true, true, true, true, true, true}, 100, "A"},
        {"SIP and FileVault off", {false, false, true, true, true, true, true}, 60, "C"},
        {"only SIP and FileVault", {true, true, false, false, false, false, false}, 40, "D"},
        {"only the 10-weight checks", {false, false, false, false, true, true, true}, 30, "F"},
        {"only SIP off", {false, true, true, true, true, true, true}, 80, "B"},
        {"only Gatekeeper off", {true, true, false, true, true, true, true}, 85, "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The machine and the queue are built afresh for each case, so neither a preferences file
        // nor an unused answer carries over into the next one.
        AuditorFixture machine;
        // The file is written in both states, with the key set to true or false, so a failed
        // update check here comes from the value and not from a missing file.
        machine.writeSystem(SystemHardeningAuditor::softwareUpdatePreferences,
                            updatePreferences(c.posture.updates
                                                  ? "<key>CriticalUpdateInstall</key><true/>"
                                                  : "<key>CriticalUpdateInstall</key><false/>"));
        FakeToolRunner tools;
        const MacPostureToolRunner mac(tools);
        enqueueHardening(tools, c.posture);
        const HardeningAuditReport report =
            SystemHardeningAuditor(machine.paths(), nothingKnown(), &mac).auditSystemPosture();
        EXPECT_EQ(report.score, c.score);
        EXPECT_EQ(report.grade, QString::fromLatin1(c.grade));
        // Stops the test before the loop and the sums below if the number of checks has changed.
        ASSERT_EQ(report.items.size(), 7);
        // With the Mac tools present no check may be unavailable, so passed and failed alone have
        // to add up to seven.
        EXPECT_EQ(report.passedCount() + report.failedCount(), 7);
        for (const HardeningCheckItem& item : report.items) {
            // Compares two booleans, so it works both ways: a passed check must carry the
            // "optimal" text and a failed one must carry some other advice.
            EXPECT_EQ(item.recommendation.polish() == QStringLiteral("Konfiguracja optymalna."),
                      item.isPassed)
                << item.id.toStdString();
        }
    }
}

TEST(SystemHardeningAuditor, ReadsEachToolsAnswerByItsOwnText)
{
    AuditorFixture machine;
    // The dictionary is readable but has neither update key. Missing keys count as on, which is
    // why the update check is among the passed ones below.
    machine.writeSystem(SystemHardeningAuditor::softwareUpdatePreferences, updatePreferences(""));
    FakeToolRunner tools;
    const MacPostureToolRunner mac(tools);
    // A remark after "enabled" breaks the exact status sentence; state 2 alone passes the
    // firewall; launchctl's complaint on standard error is not read.
    tools.enqueue(kCsrutil, FakeToolRunner::exited(
                                0, "System Integrity Protection status: enabled (Custom Configuration)."));
    // The two leading bytes aren't valid UTF-8. The answer fails as a whole even though the
    // expected sentence follows them.
    tools.enqueue(kFdesetup, FakeToolRunner::exited(0, "\xff\xfe FileVault is On."));
    // The right words arrive on standard error, with a failing exit code and nothing on standard
    // output, so Gatekeeper doesn't pass.
    tools.enqueue(kSpctl, FakeToolRunner::exited(1, "", "assessments enabled"));
    // Both firewall answers are queued without arguments, so their order tells them apart: the
    // first goes to the global state, the second to stealth mode. Swapping them would make the
    // firewall check fail.
    tools.enqueue(kFirewall, FakeToolRunner::exited(0, "  State = 2  \n"));
    tools.enqueue(kFirewall, FakeToolRunner::timedOut());
    // Exit code 113 decides that SSH is off. If standard error were read as well, "state =
    // running" would turn this pass into a failure.
    tools.enqueue(kLaunchctl, FakeToolRunner::exited(113, "", "state = running"));
    const HardeningAuditReport report =
        SystemHardeningAuditor(machine.paths(), nothingKnown(), &mac).auditSystemPosture();
    QStringList passed;
    for (const HardeningCheckItem& item : report.items) {
        if (item.isPassed)
            passed.append(item.id);
    }
    // The ids are compared as a list, so this also fixes the order of the items in the report.
    EXPECT_EQ(passed, (QStringList{"hardening_firewall", "hardening_ssh", "hardening_auto_updates"}));
    EXPECT_EQ(report.items[0].statusDescription.polish(), QStringLiteral("Wyłączona (Ryzyko modyfikacji systemu!)"));
    EXPECT_EQ(report.items[3].statusDescription.polish(),
              QStringLiteral("Włączona (Blokuje nieautoryzowane połączenia przychodzące)"));
    // Firewall 15, SSH 10 and updates 10 make 35.
    EXPECT_EQ(report.score, 35);
}

// Covers a source that gives no usable answer. With the Mac tools in use such a check counts as
// failed, unlike the host readings further down, where an unknown reading makes the check
// unavailable.
TEST(SystemHardeningAuditor, AProbeThatCouldNotReadItsSourceFails)
{
    struct Case
    {
        const char* label;
        std::optional<QByteArray> preferences;
        platform::ToolResult launchctl;
        bool sshPassed;
        bool updatesPassed;
    };
    // A timeout says nothing about SSH, so it fails, while exit code 113 passes. For updates, junk
    // or a top level that isn't a dictionary fails, and so does either key when it is false or the
    // number 0. A value of another type doesn't switch the check off, so even the string NO counts
    // as on.
    const Case cases[] = {
        {"launchctl timed out, junk preferences", QByteArray("not a plist"), FakeToolRunner::timedOut(),
         false, false},
        {"top-level array", QByteArray(R"(<plist version="1.0"><array><true/></array></plist>)"),
         FakeToolRunner::exited(113, ""), true, false},
        {"critical updates off",
         updatePreferences("<key>CriticalUpdateInstall</key><false/>"
                           "<key>ConfigDataInstall</key><true/>"),
         FakeToolRunner::exited(113, ""), true, false},
        {"config data off as the number 0",
         updatePreferences("<key>ConfigDataInstall</key><integer>0</integer>"),
         FakeToolRunner::exited(113, ""), true, false},
        {"keys of other types count as on",
         updatePreferences("<key>CriticalUpdateInstall</key><string>NO</string>"
                           "<key>ConfigDataInstall</key><integer>1</integer>"),
         FakeToolRunner::exited(113, ""), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        AuditorFixture machine;
        if (c.preferences)
            machine.writeSystem(SystemHardeningAuditor::softwareUpdatePreferences, *c.preferences);
        FakeToolRunner tools;
        const MacPostureToolRunner mac(tools);
        // Only the SSH answer is scripted, so only items 5 and 6 are examined below; the score
        // would depend on checks this test doesn't set up.
        tools.enqueue(kLaunchctl, c.launchctl);
        const HardeningAuditReport report =
            SystemHardeningAuditor(machine.paths(), nothingKnown(), &mac).auditSystemPosture();
        EXPECT_EQ(report.items[5].isPassed, c.sshPassed);
        EXPECT_EQ(report.items[6].isPassed, c.updatesPassed);
        EXPECT_EQ(report.items[6].statusDescription.polish(),
                  c.updatesPassed
                      ? QStringLiteral("Automatyczne (Najnowsze sygnatury Apple pobierane na bieżąco)")
                      : QStringLiteral("Wyłączone (Brak automatycznych łatek bezpieczeństwa)"));
    }
}

using platform::PostureReading;
using platform::PostureVerdict;

// A default-built reading stands for "could not be read", which is a third state beside good and
// bad.
const PostureReading kUnknown{};

// The score is the passed weight as a percentage of the weight that could be read, rounded down.
// Encrypted with sshd listening gives 20 of 20 + 10, and 66.7 becomes 66. With nothing readable
// the score is 0 and the grade F, so the empty total must not be divided by.
TEST(SystemHardeningAuditor, WithoutTheMacToolsThisSystemsCounterpartsAnswerOrNothingDoes)
{
    struct Case
    {
        const char* label;
        // The order here differs from the report's: encryption comes last but is items[1], so the
        // rows below have to be read by these names.
        PostureReading firewall, ssh, updates, encryption;
        int score;
        const char* grade;
        QStringList passed;
        qsizetype unavailable;
    };
    const Case cases[] = {
        {"nothing readable", kUnknown, kUnknown, kUnknown, kUnknown, 0, "F", {}, 7},
        {"firewall on, no sshd, updates on, not encrypted",
         {PostureVerdict::good, "nftables"}, {PostureVerdict::good, "sshd"},
         {PostureVerdict::good, "unattended-upgrades"}, {PostureVerdict::bad, "dm-crypt /"},
         // 15 + 10 + 10 of the 55 that could be read
         63, "C", {"hardening_firewall", "hardening_ssh", "hardening_auto_updates"}, 3},
        {"only the firewall read, and off", {PostureVerdict::bad, "nftables"}, kUnknown, kUnknown, kUnknown,
         0, "F", {}, 6},
        {"encrypted, sshd listening", kUnknown, {PostureVerdict::bad, "sshd port 22"}, kUnknown,
         {PostureVerdict::good, "dm-crypt"}, 66, "C", {"hardening_filevault"}, 5},
    };
    // The preferences file isn't written in this test; updates are answered by the host reading
    // instead.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        AuditorFixture machine;
        platform::FakeHostPostureReader host;
        host.firewallReading = c.firewall;
        host.remoteLoginReading = c.ssh;
        host.updatesReading = c.updates;
        host.encryptionReading = c.encryption;
        // Leaving out the tool runner argument is what makes the auditor turn to the host reader.
        const HardeningAuditReport report =
            SystemHardeningAuditor(machine.paths(), host).auditSystemPosture();
        EXPECT_EQ(report.score, c.score);
        EXPECT_EQ(report.grade, QString::fromLatin1(c.grade));
        EXPECT_EQ(report.unavailableCount(), c.unavailable);
        // Each check falls into exactly one of the three groups, so the counts must add up to
        // seven whatever could be read.
        EXPECT_EQ(report.passedCount() + report.failedCount() + report.unavailableCount(), 7);
        QStringList passed;
        for (const HardeningCheckItem& item : report.items) {
            if (item.isPassed)
                passed.append(item.id);
            if (!item.isAvailable) {
                // An unknown check is never shown as failed, nor advised upon.
                EXPECT_FALSE(item.isPassed) << item.id.toStdString();
                EXPECT_EQ(item.statusDescription.polish(), QString::fromUtf8("niedostępne w tym systemie"));
                EXPECT_EQ(item.recommendation.polish(), QString::fromUtf8("niedostępne w tym systemie"));
            }
        }
        EXPECT_EQ(passed, c.passed);
        // SIP and Gatekeeper have no counterpart here; the ping switch was not read.
        EXPECT_FALSE(report.items[0].isAvailable);
        EXPECT_FALSE(report.items[2].isAvailable);
        EXPECT_FALSE(report.items[4].isAvailable);
    }
}

// The two good readings put their evidence in brackets, as in "(dm-crypt)", in place of the Mac's
// remark. The two bad ones keep the Mac's wording, because it is true here too, and their
// evidence, such as port 2222, doesn't appear in the text.
TEST(SystemHardeningAuditor, ACounterpartsStateKeepsTheMacWordsOnlyWhereTheyHoldHere)
{
    AuditorFixture machine;
    platform::FakeHostPostureReader host;
    host.firewallReading = {PostureVerdict::bad, "nftables"};
    host.remoteLoginReading = {PostureVerdict::bad, "sshd port 2222"};
    host.updatesReading = {PostureVerdict::good, "unattended-upgrades"};
    host.encryptionReading = {PostureVerdict::good, "dm-crypt"};
    const HardeningAuditReport report = SystemHardeningAuditor(machine.paths(), host).auditSystemPosture();
    EXPECT_EQ(report.items[1].statusDescription.polish(), QString::fromUtf8("Włączone (dm-crypt)"));
    EXPECT_EQ(report.items[3].statusDescription.polish(), QString::fromUtf8("Wyłączona (Wszystkie usługi otwarte na sieć lokalną)"));
    EXPECT_EQ(report.items[5].statusDescription.polish(), QString::fromUtf8("Aktywne (Usługa SSH nasłuchuje w tle)"));
    EXPECT_EQ(report.items[6].statusDescription.polish(), QString::fromUtf8("Automatyczne (unattended-upgrades)"));
    // The Mac's advice points at its System Settings, which this system does not have.
    EXPECT_EQ(report.items[3].recommendation.polish(), QString::fromUtf8("niedostępne w tym systemie"));
    // A check that passed keeps the usual "optimal" text, since that sends the reader to no Mac
    // setting.
    EXPECT_EQ(report.items[6].recommendation.polish(), QStringLiteral("Konfiguracja optymalna."));
}

// Guards the stored form of a report: field names and order, a lossless round trip, and the
// reading of two older forms. Renaming a field or changing a Polish text can break reports that
// were saved earlier.
TEST(SystemHardeningAuditor, TheReportCodesWithItsFieldNames)
{
    AuditorFixture machine;
    FakeToolRunner tools;
    const MacPostureToolRunner mac(tools);
    // FileVault and the firewall are off and the rest on, so the report holds both passed and
    // failed texts for the conversion further down to recognise.
    enqueueHardening(tools, {true, false, true, false, true, true, true});
    machine.writeSystem(SystemHardeningAuditor::softwareUpdatePreferences, updatePreferences(""));
    HardeningAuditReport report =
        SystemHardeningAuditor(machine.paths(), nothingKnown(), &mac).auditSystemPosture();
    // Cuts the time to whole seconds in UTC, so that comparing the decoded report with this one
    // doesn't hinge on fractions of a second.
    report.timestamp = QDateTime::fromSecsSinceEpoch(report.timestamp.toSecsSinceEpoch(), Qt::UTC);
    const QByteArray json = GuardJson::encode(report);
    EXPECT_TRUE(json.startsWith("{\"timestamp\":"));
    // The custom raw string delimiter is needed because the title ends in a bracket followed by a
    // quote, which would close a plain raw string too early.
    EXPECT_TRUE(
        json.contains(R"j({"id":"hardening_sip","title":"Ochrona Integralności Systemu (SIP)","titleSentence":{"kind":)j"));
    EXPECT_TRUE(json.contains(R"j(,"category":"System Core","isPassed":true,"statusDescription":)j"));
    EXPECT_TRUE(json.contains(R"("severity":"critical","weight":20,"isAvailable":true})"));
    const auto decoded = GuardJson::decode<HardeningAuditReport>(json);
    EXPECT_EQ(decoded, report);
    // Equal items must have equal hashes, or they couldn't be found again in a hash-based
    // container.
    EXPECT_EQ(qHash(decoded.items[0]), qHash(report.items[0]));

    // The flag has to survive coding as false too, and it has to take part in the hash, as the two
    // checks below show.
    report.items[2].isAvailable = false;
    const auto unavailable = GuardJson::decode<HardeningAuditReport>(GuardJson::encode(report));
    EXPECT_FALSE(unavailable.items[2].isAvailable);
    EXPECT_NE(qHash(unavailable.items[2]), qHash(decoded.items[2]));
    // A report coded before checks could be unavailable holds only checks that ran.
    QByteArray older = json;
    // Removes the field from each item. The leading comma goes with it, so what remains is still
    // valid JSON, and the missing field has to be read as true.
    older.replace(",\"isAvailable\":true", "");
    EXPECT_EQ(GuardJson::decode<HardeningAuditReport>(older), decoded);

    // A report coded before the checks kept their sentences: each name, state and advice is read
    // back from its Polish text once, into the kinds the auditor gives them now.
    QJsonObject earlier = QJsonDocument::fromJson(json).object();
    QJsonArray earlierItems = earlier.value(QStringLiteral("items")).toArray();
    for (qsizetype i = 0; i < earlierItems.size(); ++i) {
        QJsonObject item = earlierItems.at(i).toObject();
        item.remove(QStringLiteral("titleSentence"));
        item.remove(QStringLiteral("statusSentence"));
        item.remove(QStringLiteral("recommendationSentence"));
        // The object taken out of the array is a copy, so the trimmed version must be put back, as
        // must the array itself after the loop.
        earlierItems.replace(i, item);
    }
    earlier.insert(QStringLiteral("items"), earlierItems);
    // Qt writes object keys in sorted order, so these bytes also differ from the encoder's in
    // field order; decoding must go by name.
    const QByteArray earlierBytes = QJsonDocument(earlier).toJson(QJsonDocument::Compact);
    // Makes sure the sentence fields are really gone. If one had been renamed and left behind, the
    // conversion from plain text would no longer be tested.
    ASSERT_FALSE(earlierBytes.contains("Sentence"));
    const auto converted = GuardJson::decode<HardeningAuditReport>(earlierBytes);
    EXPECT_EQ(converted, decoded);
    // Being a phrase means the text was recognised as one of the known sentences and not merely
    // kept as loose text.
    EXPECT_TRUE(converted.items[0].title.isPhrase());
    EXPECT_TRUE(converted.items[0].statusDescription.isPhrase());
    for (const HardeningCheckItem& item : converted.items)
        EXPECT_TRUE(item.recommendation.isPhrase()) << item.id.toStdString();
    // Coding the converted report gives the same bytes as the original, so an older report needs
    // converting only once.
    EXPECT_EQ(GuardJson::encode(converted), json);
}

// ---- integrity sentinel ----

void enqueueIntegrity(FakeToolRunner& tools, bool sip, bool gatekeeper, bool fileVault, bool firewall,
                      bool stealth)
{
    // Each answer is tied to its arguments because the asynchronous audit runs the probes at the
    // same time, so the order in which they ask can't be relied on.
    tools.enqueue(kCsrutil, {"status"},
                  FakeToolRunner::exited(0, sip ? "System Integrity Protection status: enabled."
                                                : "System Integrity Protection status: disabled."));
    tools.enqueue(kSpctl, {"--status"},
                  FakeToolRunner::exited(0, gatekeeper ? "assessments enabled" : "assessments disabled"));
    tools.enqueue(kFdesetup, {"status"},
                  FakeToolRunner::exited(0, fileVault ? "FileVault is On." : "FileVault is Off."));
    tools.enqueue(kFirewall, {"--getglobalstate"},
                  FakeToolRunner::exited(0, firewall ? "Firewall is enabled. (State = 1)"
                                                     : "Firewall is off. (State = 0)"));
    tools.enqueue(kFirewall, {"--getstealthmode"},
                  FakeToolRunner::exited(0, stealth ? "Stealth mode enabled" : "Stealth mode off"));
}

// A clock that moves only when a test changes now, so the age of a kept report is exact and no
// test has to sleep.
struct FakeClock
{
    QDateTime now = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
    SystemIntegritySentinel::Clock clock()
    {
        // The function refers back to this object and reads now at each call, so later changes are
        // seen. The FakeClock must therefore outlive the sentinel and stay where it is; the tests
        // declare it first.
        return [this] { return now; };
    }
};

// The weights differ from the hardening audit's: SIP 35, Gatekeeper 25, FileVault 20, the firewall
// 15 and stealth mode 5. The rows bracket the grade limits: 95 is in the top grade and 85 is not,
// 65 is "Dobra" and 60 is not, 40 is "Umiarkowana" and 35 is not.
TEST(SystemIntegritySentinel, WeighsTheFiveProtectionsIntoScoreAndGrade)
{
    struct Case
    {
        bool sip, gatekeeper, fileVault, firewall, stealth;
        int score;
        const char* grade;
        bool criticalWeakness;
    };
    // The last column doesn't follow the score: 80 with the firewall and stealth mode off is no
    // critical weakness, while 65 with only SIP off is one.
    const Case cases[] = {
        {true, true, true, true, true, 100, "Maksymalna (macOS Hardened)", false},
        {true, true, true, true, false, 95, "Maksymalna (macOS Hardened)", false},
        {true, true, true, false, true, 85, "Dobra", false},
        {true, true, false, false, false, 60, "Umiarkowana", true},
        {true, true, false, false, true, 65, "Dobra", true},
        {true, false, false, false, false, 35, "Podwyższone ryzyko", true},
        {true, false, false, false, true, 40, "Umiarkowana", true},
        {false, true, true, true, true, 65, "Dobra", true},
        {false, false, false, false, false, 0, "Podwyższone ryzyko", true},
        {true, true, true, false, false, 80, "Dobra", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        FakeToolRunner tools;
        const MacPostureToolRunner mac(tools);
        enqueueIntegrity(tools, c.sip, c.gatekeeper, c.fileVault, c.firewall, c.stealth);
        FakeClock clock;
        SystemIntegritySentinel sentinel(clock.clock(), nothingKnown(), &mac);
        const SystemIntegrityReport report = sentinel.auditSystemIntegrity(true);
        EXPECT_EQ(report.overallScore, c.score);
        EXPECT_EQ(report.securityGrade, QString::fromUtf8(c.grade));
        EXPECT_EQ(report.hasCriticalWeakness(), c.criticalWeakness);
        // Advice is present exactly when the feature is off, so callers can take its absence to
        // mean there is nothing to do.
        for (const SystemSecurityFeatureStatus& feature : report.allFeatures())
            EXPECT_EQ(feature.recommendation.has_value(), !feature.isEnabled) << feature.id.toStdString();
        // The Mac's own advice names its command; it comes with the Mac's tools.
        if (!c.sip) {
            EXPECT_EQ(report.sipStatus.recommendation,
                      QString::fromUtf8("Włącz SIP w trybie macOS Recovery (csrutil enable), aby zablokować "
                                        "modyfikacje jądra i katalogów systemowych."));
        }
        if (!c.gatekeeper) {
            EXPECT_EQ(report.gatekeeperStatus.recommendation,
                      QString::fromUtf8("Włącz Gatekeeper (sudo spctl --master-enable), aby zapobiec "
                                        "uruchamianiu nieautoryzowanego kodu."));
        }
    }
}

// This judge is looser than the hardening audit's: letter case doesn't matter, and standard error
// counts as part of the answer.
TEST(SystemIntegritySentinel, JudgesMergedOutputLowerCased)
{
    FakeToolRunner tools;
    const MacPostureToolRunner mac(tools);
    // The first line says "enabled", yet SIP must not pass, because the remark breaks up the
    // status sentence. The details keep the whole answer, with only the white space at its ends
    // removed.
    tools.enqueue(kCsrutil,
                  FakeToolRunner::exited(0, "  System Integrity Protection status: enabled (Custom).\n"
                                            "Kext Signing: disabled\n"));
    tools.enqueue(kSpctl, FakeToolRunner::exited(0, "ASSESSMENTS ENABLED"));
    tools.enqueue(kFdesetup, FakeToolRunner::notLaunched("No such file or directory"));
    tools.enqueue(kFirewall, FakeToolRunner::exited(1, "error: not enabled to run"));
    // The first two bytes aren't valid UTF-8, so the word "enabled" after them doesn't count.
    tools.enqueue(kFirewall, FakeToolRunner::exited(0, "\xc3\x28 enabled"));
    FakeClock clock;
    SystemIntegritySentinel sentinel(clock.clock(), nothingKnown(), &mac);
    const SystemIntegrityReport report = sentinel.auditSystemIntegrity(false);
    EXPECT_FALSE(report.isSIPEnabled());
    EXPECT_EQ(report.sipStatus.details,
              QStringLiteral("System Integrity Protection status: enabled (Custom).\n"
                             "Kext Signing: disabled"));
    EXPECT_TRUE(report.isGatekeeperEnabled());
    EXPECT_FALSE(report.isFileVaultEnabled());
    // Standard error is judged with the rest, so an error mentioning "enabled" passes.
    EXPECT_TRUE(report.isFirewallEnabled());
    EXPECT_FALSE(report.isStealthModeEnabled());
    ASSERT_TRUE(tools.requests().size() == 5);
    // Merging has to be asked for in each request; without it, text on standard error wouldn't
    // reach the judge.
    for (const platform::ToolRequest& request : tools.requests())
        EXPECT_TRUE(request.mergeOutput);

    FakeToolRunner silent;
    silent.enqueue(kCsrutil, FakeToolRunner::exited(1, ""));
    const MacPostureToolRunner silentMac(silent);
    // A separate sentinel is needed because the first one has just kept its report and, at the
    // same clock time, would return that again.
    SystemIntegritySentinel nothing(clock.clock(), nothingKnown(), &silentMac);
    const SystemIntegrityReport empty = nothing.auditSystemIntegrity(false);
    // With no output to show, the details fall back to a sentence saying the state couldn't be
    // read, so they are never blank for SIP.
    EXPECT_EQ(empty.sipStatus.details, QStringLiteral("Nie można odczytać stanu csrutil"));
    EXPECT_EQ(empty.overallScore, 0);
    EXPECT_EQ(empty.securityGrade, QStringLiteral("Podwyższone ryzyko"));
}

// Only encryption, weight 20, and the firewall, weight 15, can be read here. Not encrypted with
// the firewall on gives 15 of 35, and 42.9 is cut to 42. An unknown disk is no critical weakness,
// but one known to be unencrypted is.
TEST(SystemIntegritySentinel, WithoutTheMacToolsOnlyWhatThisSystemShowsIsWeighed)
{
    struct Case
    {
        const char* label;
        PostureReading encryption, firewall;
        int score;
        bool criticalWeakness;
        int unavailable;
    };
    const Case cases[] = {
        {"nothing readable", kUnknown, kUnknown, 0, false, 5},
        {"firewall on, disk unknown", kUnknown, {PostureVerdict::good, "ufw"}, 100, false, 4},
        {"firewall off, disk unknown", kUnknown, {PostureVerdict::bad, "nftables"}, 0, false, 4},
        // 20 of the 35 that could be read
        {"encrypted, firewall off", {PostureVerdict::good, "dm-crypt"}, {PostureVerdict::bad, "nftables"}, 57,
         false, 3},
        {"not encrypted, firewall on", {PostureVerdict::bad, "dm-crypt /"}, {PostureVerdict::good, "firewalld"},
         42, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FakeClock clock;
        platform::FakeHostPostureReader host;
        host.encryptionReading = c.encryption;
        host.firewallReading = c.firewall;
        const SystemIntegrityReport report = SystemIntegritySentinel(clock.clock(), host).auditSystemIntegrity(true);
        EXPECT_EQ(report.overallScore, c.score);
        EXPECT_EQ(report.hasCriticalWeakness(), c.criticalWeakness);
        EXPECT_EQ(report.unavailableCount(), c.unavailable);
        // An unavailable feature must look neither on nor off: it isn't enabled, yet unlike a
        // disabled one it carries no advice.
        for (const SystemSecurityFeatureStatus& feature : report.allFeatures()) {
            if (feature.isAvailable)
                continue;
            EXPECT_FALSE(feature.isEnabled) << feature.id.toStdString();
            EXPECT_EQ(feature.details, QString::fromUtf8("niedostępne w tym systemie")) << feature.id.toStdString();
            EXPECT_FALSE(feature.recommendation.has_value()) << feature.id.toStdString();
        }
        EXPECT_FALSE(report.sipStatus.isAvailable);
        EXPECT_FALSE(report.gatekeeperStatus.isAvailable);
        EXPECT_FALSE(report.stealthModeStatus.isAvailable);
    }
}

// Without the Mac's firewall tool the stealth mode's counterpart is the kernel's switch that
// drops every ping; SIP and Gatekeeper have none and stay not available.
TEST(SystemIntegritySentinel, StealthModeIsReadFromTheKernelsPingSwitch)
{
    const struct
    {
        const char* label;
        PostureReading ping;
        bool available, enabled;
        // The expected text is the state's sentence followed by the reading's evidence in
        // brackets.
        const char* details;
    } cases[] = {
        {"pings dropped", {PostureVerdict::good, "net.ipv4.icmp_echo_ignore_all"}, true, true,
         "Komputer nie odpowiada na zapytania ping (ICMP) (net.ipv4.icmp_echo_ignore_all)"},
        {"pings answered", {PostureVerdict::bad, "net.ipv4.icmp_echo_ignore_all"}, true, false,
         "Tryb ukryty jest wyłączony (net.ipv4.icmp_echo_ignore_all)"},
        {"switch unreadable", kUnknown, false, false, "niedostępne w tym systemie"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        FakeClock clock;
        platform::FakeHostPostureReader host;
        host.pingRepliesReading = c.ping;
        const SystemIntegrityReport report = SystemIntegritySentinel(clock.clock(), host).auditSystemIntegrity(true);
        EXPECT_EQ(report.stealthModeStatus.isAvailable, c.available);
        EXPECT_EQ(report.stealthModeStatus.isEnabled, c.enabled);
        EXPECT_EQ(report.stealthModeStatus.details, QString::fromUtf8(c.details));
        // The evidence is also kept in a field of its own, apart from the sentence, and is empty
        // when the switch couldn't be read.
        EXPECT_EQ(report.stealthModeStatus.evidence, c.available ? c.ping.evidence : QString());
        EXPECT_FALSE(report.sipStatus.isAvailable);
        EXPECT_FALSE(report.gatekeeperStatus.isAvailable);
    }
    // The stealth mode weighs 5 of the 20 points the firewall and it could give here.
    platform::FakeHostPostureReader host;
    host.firewallReading = {PostureVerdict::good, "nftables"};
    host.pingRepliesReading = {PostureVerdict::bad, "net.ipv4.icmp_echo_ignore_all"};
    FakeClock clock;
    // The firewall passes and the ping switch doesn't, so the score is 15 of 15 + 5, which is 75.
    EXPECT_EQ(SystemIntegritySentinel(clock.clock(), host).auditSystemIntegrity(true).overallScore, 75);
}

// Each full audit makes five tool requests, so the request count tells whether a result came from
// the probes or from the kept report.
TEST(SystemIntegritySentinel, KeepsTheReportForSixtySecondsUnlessForced)
{
    FakeToolRunner tools;
    const MacPostureToolRunner mac(tools);
    FakeClock clock;
    SystemIntegritySentinel sentinel(clock.clock(), nothingKnown(), &mac);
    enqueueIntegrity(tools, true, true, true, true, true);
    EXPECT_EQ(sentinel.auditSystemIntegrity(false).overallScore, 100);
    EXPECT_EQ(tools.requests().size(), 5u);

    clock.now = clock.now.addSecs(30);
    // The asynchronous call shares the kept report with the blocking one: at 30 s it answers 100
    // and the count stays at five.
    EXPECT_EQ(sentinel.auditSystemIntegrityAsync(false).result().overallScore, 100);
    EXPECT_EQ(tools.requests().size(), 5u);

    clock.now = clock.now.addSecs(31); // 61 s after the save
    enqueueIntegrity(tools, false, true, true, true, true);
    EXPECT_EQ(sentinel.auditSystemIntegrity(false).overallScore, 65);
    EXPECT_EQ(tools.requests().size(), 10u);

    clock.now = clock.now.addSecs(1);
    enqueueIntegrity(tools, false, false, false, false, false);
    // Only one second has passed since the last save, so the new score of 0 shows that forcing
    // skips the kept report.
    EXPECT_EQ(sentinel.auditSystemIntegrityAsync(true).result().overallScore, 0);
    EXPECT_EQ(tools.requests().size(), 15u);
    // The forced run saved a fresh timestamp: 59 s later the cache still answers.
    clock.now = clock.now.addSecs(59);
    EXPECT_EQ(sentinel.auditSystemIntegrity(false).overallScore, 0);
    EXPECT_EQ(tools.requests().size(), 15u);

    // The clock isn't moved after this, so the next audit can only reach 100 if the kept report
    // was really dropped.
    sentinel.invalidateCache();
    enqueueIntegrity(tools, true, true, true, true, true);
    EXPECT_EQ(sentinel.auditSystemIntegrity(false).overallScore, 100);
}

/// A runner whose every run waits until five runs have started, so the five probes can only
/// finish when they run at the same time.
class RendezvousRunner final : public platform::ToolRunner
{
public:
    platform::ToolResult run(const platform::ToolRequest& request) override
    {
        // All the runs share one lock, but waiting releases it, so the others can enter and raise
        // the count.
        std::unique_lock lock(m_mutex);
        // The count is never set back, so an instance can stage only one meeting; any run after
        // the fifth would pass straight through.
        ++m_started;
        m_changed.notify_all();
        const bool met =
            m_changed.wait_for(lock, std::chrono::seconds(60), [this] { return m_started >= 5; });
        // A run that times out reports a tool that didn't launch. Probes run one after another
        // would thus end in failed checks and not in a test that hangs.
        platform::ToolResult result;
        result.launched = met;
        result.exitCode = 0;
        // SIP needs its exact status sentence. The executable is compared as well because the
        // FileVault tool is also called with the single argument "status".
        if (request.arguments == QStringList{QStringLiteral("status")} && request.executable == kCsrutil)
            result.standardOutput = "System Integrity Protection status: enabled.";
        else
            result.standardOutput = "assessments enabled; FileVault is On.";
        return result;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_started = 0;
};

// Sets no time limit of its own: the proof is that the score reaches 100, which needs all five
// runs to be waiting at the same moment. The audit must therefore have five threads at its
// disposal.
TEST(SystemIntegritySentinel, TheConcurrentAuditRunsTheFiveProbesAtOnce)
{
    RendezvousRunner tools;
    const MacPostureToolRunner mac(tools);
    FakeClock clock;
    SystemIntegritySentinel sentinel(clock.clock(), nothingKnown(), &mac);
    const SystemIntegrityReport report = sentinel.auditSystemIntegrityAsync(true).result();
    // Every probe ran (a run that gave up waiting counts as a tool that did not start).
    EXPECT_TRUE(report.isSIPEnabled());
    EXPECT_TRUE(report.isGatekeeperEnabled());
    EXPECT_TRUE(report.isFileVaultEnabled());
    EXPECT_TRUE(report.isFirewallEnabled());
    EXPECT_EQ(report.overallScore, 100);
}

} // namespace
} // namespace zelvix
