#include "SystemHardeningAuditor.h"

#include "AuditorSupport.h"
#include "GuardPhrase.h"
#include "HostPosture.h"
#include "MacPostureTools.h"
#include "PostureProbe.h"
#include "PostureTexts.h"
#include "PropertyList.h"

#include <QFileInfo>

namespace zelvix {

namespace {

struct CheckText
{
    const char* id;
    GuardPhraseKind title;
    HardeningCategory category;
    ThreatSeverity severity;
    int weight;
    GuardPhraseKind passedStatus;
    GuardPhraseKind failedStatus;
    GuardPhraseKind failedRecommendation;
    /// The passed state's words, with what this system's own facility read, when the state
    /// comes from that facility and the Mac's text names what only a Mac has; nothing keeps
    /// the Mac's text.
    std::optional<GuardPhraseKind> passedOnThisSystem = std::nullopt;
    /// The failed state's words in the same way.
    std::optional<GuardPhraseKind> failedOnThisSystem = std::nullopt;
};

const CheckText kSip = {"hardening_sip",
                        GuardPhraseKind::hardeningSIP,
                        HardeningCategory::systemCore,
                        ThreatSeverity::critical,
                        20,
                        GuardPhraseKind::hardeningSIPPassed,
                        GuardPhraseKind::hardeningSIPFailed,
                        GuardPhraseKind::hardeningSIPAdvice};
const CheckText kFileVault = {"hardening_filevault",
                              GuardPhraseKind::hardeningFileVault,
                              HardeningCategory::dataAtRest,
                              ThreatSeverity::high,
                              20,
                              GuardPhraseKind::hardeningFileVaultPassed,
                              GuardPhraseKind::hardeningFileVaultFailed,
                              GuardPhraseKind::hardeningFileVaultAdvice,
                              GuardPhraseKind::hardeningEnabledHere};
const CheckText kGatekeeper = {"hardening_gatekeeper",
                               GuardPhraseKind::hardeningGatekeeper,
                               HardeningCategory::executionPolicy,
                               ThreatSeverity::high,
                               15,
                               GuardPhraseKind::hardeningGatekeeperPassed,
                               GuardPhraseKind::hardeningGatekeeperFailed,
                               GuardPhraseKind::hardeningGatekeeperAdvice};
const CheckText kFirewall = {"hardening_firewall",
                             GuardPhraseKind::hardeningFirewall,
                             HardeningCategory::networkDefense,
                             ThreatSeverity::high,
                             15,
                             GuardPhraseKind::hardeningFirewallPassed,
                             GuardPhraseKind::hardeningFirewallFailed,
                             GuardPhraseKind::hardeningFirewallAdvice};
const CheckText kStealth = {"hardening_stealth_mode",
                            GuardPhraseKind::hardeningStealth,
                            HardeningCategory::networkDefense,
                            ThreatSeverity::low,
                            10,
                            GuardPhraseKind::hardeningStealthPassed,
                            GuardPhraseKind::hardeningStealthFailed,
                            GuardPhraseKind::hardeningStealthAdvice,
                            GuardPhraseKind::hardeningStealthPassedHere,
                            GuardPhraseKind::hardeningStealthFailedHere};
const CheckText kSsh = {"hardening_ssh",
                        GuardPhraseKind::hardeningSSH,
                        HardeningCategory::remoteAccess,
                        ThreatSeverity::medium,
                        10,
                        GuardPhraseKind::hardeningSSHPassed,
                        GuardPhraseKind::hardeningSSHFailed,
                        GuardPhraseKind::hardeningSSHAdvice};
const CheckText kAutoUpdates = {"hardening_auto_updates",
                                GuardPhraseKind::hardeningAutoUpdates,
                                HardeningCategory::threatIntelligence,
                                ThreatSeverity::high,
                                10,
                                GuardPhraseKind::hardeningAutoUpdatesPassed,
                                GuardPhraseKind::hardeningAutoUpdatesFailed,
                                GuardPhraseKind::hardeningAutoUpdatesAdvice,
                                GuardPhraseKind::hardeningAutomaticHere};


HardeningCheckItem itemOf(const CheckText& text, bool passed)
{
    HardeningCheckItem item;
    item.id = QString::fromUtf8(text.id);
    item.title = GuardSentence::of(text.title);
    item.category = text.category;
    item.isPassed = passed;
    item.statusDescription = GuardSentence::of(passed ? text.passedStatus : text.failedStatus);
    item.recommendation =
        GuardSentence::of(passed ? GuardPhraseKind::hardeningOptimal : text.failedRecommendation);
    item.severity = text.severity;
    item.weight = text.weight;
    return item;
}

/// A check whose tool this system does not have: no verdict, no weight in the score.
HardeningCheckItem unavailableItem(const CheckText& text)
{
    HardeningCheckItem item = itemOf(text, false);
    item.isAvailable = false;
    item.statusDescription = GuardSentence::plain(PostureTexts::notAvailable());
    item.recommendation = GuardSentence::of(GuardPhraseKind::hardeningNoAdviceHere);
    return item;
}

/// A check answered by this system's counterpart of the Mac facility. The Mac's advice
/// names settings this system does not have, so a failed check gives none.
HardeningCheckItem itemOf(const CheckText& text, const platform::PostureReading& reading)
{
    if (reading.verdict == platform::PostureVerdict::unknown)
        return unavailableItem(text);
    const bool passed = reading.verdict == platform::PostureVerdict::good;
    HardeningCheckItem item = itemOf(text, passed);
    if (passed && text.passedOnThisSystem)
        item.statusDescription = GuardSentence::of(*text.passedOnThisSystem, {reading.evidence});
    if (!passed && text.failedOnThisSystem)
        item.statusDescription = GuardSentence::of(*text.failedOnThisSystem, {reading.evidence});
    if (!passed)
        item.recommendation = GuardSentence::of(GuardPhraseKind::hardeningNoAdviceHere);
    return item;
}

/// A flag of the preferences counts as off only when it is a number (or flag) that is false.
bool countsAsOn(const platform::PropertyListDictionary& preferences, const QString& key)
{
    const auto value = preferences.value(key);
    if (!value)
        return true;
    switch (value->type()) {
    case platform::PropertyListValue::Type::boolean:
        return *value->toBool();
    case platform::PropertyListValue::Type::integer:
        return value->toInteger().value_or(1) != 0 || value->toUnsignedInteger().value_or(0) != 0;
    case platform::PropertyListValue::Type::real:
        return *value->toReal() != 0.0;
    default:
        return true;
    }
}

} // namespace

SystemHardeningAuditor& SystemHardeningAuditor::shared()
{
    // Never destroyed: a Guard task on a pool thread may still be using it while the
    // process runs its exit handlers.
    static SystemHardeningAuditor& auditor = *new SystemHardeningAuditor;
    return auditor;
}

SystemHardeningAuditor::SystemHardeningAuditor()
    : SystemHardeningAuditor(platform::HostPaths(), platform::HostPostureReader::system())
{
}

SystemHardeningAuditor::SystemHardeningAuditor(platform::HostPaths paths, platform::HostPostureReader& host,
                                               const MacPostureTools* macTools)
    : m_paths(std::move(paths)), m_host(host), m_macTools(macTools)
{
}

HardeningAuditReport SystemHardeningAuditor::auditSystemPosture() const
{
    HardeningAuditReport report;
    report.items = {checkSIP(),
                    checkFileVault(),
                    checkGatekeeper(),
                    checkApplicationFirewall(),
                    checkFirewallStealthMode(),
                    checkSSHRemoteLogin(),
                    checkAutomaticSecurityUpdates()};
    report.score = scoreOf(report.items);
    report.grade = gradeOf(report.score);
    report.timestamp = QDateTime::currentDateTimeUtc();
    return report;
}

int SystemHardeningAuditor::scoreOf(const QList<HardeningCheckItem>& items)
{
    int total = 0;
    int passed = 0;
    for (const HardeningCheckItem& item : items) {
        if (!item.isAvailable)
            continue;
        total += item.weight;
        if (item.isPassed)
            passed += item.weight;
    }
    if (total <= 0)
        return 0;
    return int(double(passed) / double(total) * 100.0);
}

QString SystemHardeningAuditor::gradeOf(int score)
{
    if (score >= 90)
        return QStringLiteral("A");
    if (score >= 75)
        return QStringLiteral("B");
    if (score >= 60)
        return QStringLiteral("C");
    if (score >= 40)
        return QStringLiteral("D");
    return QStringLiteral("F");
}

HardeningCheckItem SystemHardeningAuditor::checkSIP() const
{
    const auto output = MacPostureTools::askOf(m_macTools, MacPostureTools::Tool::integrityProtection, false);
    if (!output.present)
        return unavailableItem(kSip);
    return itemOf(kSip, output.text.contains(QLatin1String("System Integrity Protection status: enabled.")));
}

HardeningCheckItem SystemHardeningAuditor::checkFileVault() const
{
    const auto output = MacPostureTools::askOf(m_macTools, MacPostureTools::Tool::diskEncryption, false);
    if (!output.present)
        return itemOf(kFileVault, m_host.diskEncryption());
    return itemOf(kFileVault, output.text.contains(QLatin1String("FileVault is On.")));
}

HardeningCheckItem SystemHardeningAuditor::checkGatekeeper() const
{
    const auto output = MacPostureTools::askOf(m_macTools, MacPostureTools::Tool::assessments, false);
    if (!output.present)
        return unavailableItem(kGatekeeper);
    return itemOf(kGatekeeper, output.text.contains(QLatin1String("assessments enabled")));
}

HardeningCheckItem SystemHardeningAuditor::checkApplicationFirewall() const
{
    const auto output = MacPostureTools::askOf(m_macTools, MacPostureTools::Tool::firewallState, false);
    if (!output.present)
        return itemOf(kFirewall, m_host.firewall());
    const QString& text = output.text;
    return itemOf(kFirewall, text.contains(QLatin1String("Firewall is enabled")) ||
                                 text.contains(QLatin1String("State = 1")) ||
                                 text.contains(QLatin1String("State = 2")));
}

HardeningCheckItem SystemHardeningAuditor::checkFirewallStealthMode() const
{
    // Without the Mac's firewall the counterpart is the kernel dropping every ping, the same
    // reading the Guard overview's row shows.
    const auto output = MacPostureTools::askOf(m_macTools, MacPostureTools::Tool::firewallStealthMode, false);
    if (!output.present)
        return itemOf(kStealth, m_host.pingReplies());
    return itemOf(kStealth, output.text.contains(QLatin1String("Stealth mode enabled")));
}

HardeningCheckItem SystemHardeningAuditor::checkSSHRemoteLogin() const
{
    // A service tool that could not run (or hung) has said nothing about sshd: the check fails
    // rather than reading silence as "not running".
    const auto output = MacPostureTools::askOf(m_macTools, MacPostureTools::Tool::remoteLoginService, false);
    if (!output.present)
        return itemOf(kSsh, m_host.remoteLogin());
    return itemOf(kSsh, output.ran && !output.text.contains(QLatin1String("state = running")));
}

HardeningCheckItem SystemHardeningAuditor::checkAutomaticSecurityUpdates() const
{
    // Preferences that cannot be read say nothing about updates: the check fails. A file
    // without the two keys keeps the system's defaults, which are on.
    // Without the file this is no Mac: this system's own updater answers.
    if (!QFileInfo::exists(m_paths.map(softwareUpdatePreferences)))
        return itemOf(kAutoUpdates, m_host.automaticUpdates());
    const auto bytes = AuditorSupport::readWholeFile(m_paths, softwareUpdatePreferences);
    const auto preferences = bytes ? platform::PropertyList::parseDictionary(*bytes) : std::nullopt;
    if (!preferences)
        return itemOf(kAutoUpdates, false);
    return itemOf(kAutoUpdates, countsAsOn(*preferences, QStringLiteral("CriticalUpdateInstall")) &&
                                    countsAsOn(*preferences, QStringLiteral("ConfigDataInstall")));
}

} // namespace zelvix
