#include "SystemIntegritySentinel.h"

#include "HostPosture.h"
#include "MacPostureTools.h"
#include "PostureProbe.h"
#include "PostureTexts.h"
#include "SecurityGrade.h"
#include "WorkThreadPool.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace zelvix {

namespace {

/// The output of one tool, error output included, lower-cased for the tests and as read.
struct Answer
{
    QString text;
    QString lower;
    /// False when the tool is not on this system.
    bool present = false;
};

Answer answerOf(const PostureProbe::Output& output)
{
    return {output.text, output.text.toLower(), output.present};
}

Answer askMac(const MacPostureTools* tools, MacPostureTools::Tool tool)
{
    return answerOf(MacPostureTools::askOf(tools, tool, true));
}

int weightOf(const QString& id)
{
    if (id == QLatin1String("sip"))
        return 35;
    if (id == QLatin1String("gatekeeper"))
        return 25;
    if (id == QLatin1String("filevault"))
        return 20;
    if (id == QLatin1String("firewall"))
        return 15;
    return 5;
}

SystemSecurityFeatureStatus status(const char* id, const char* name, bool enabled, bool critical,
                                   const QString& details, const QString& recommendation)
{
    SystemSecurityFeatureStatus feature;
    feature.id = QString::fromLatin1(id);
    feature.name = QString::fromUtf8(name);
    feature.isEnabled = enabled;
    feature.details = details;
    feature.isCritical = critical;
    if (!enabled)
        feature.recommendation = recommendation;
    return feature;
}

/// A protection this system does not have, or whose state it does not show.
SystemSecurityFeatureStatus unavailable(const char* id, const char* name, bool critical)
{
    SystemSecurityFeatureStatus feature = status(id, name, false, critical, PostureTexts::notAvailable(), "");
    feature.recommendation.reset();
    feature.isAvailable = false;
    return feature;
}

/// A protection read from this system's own counterpart. The Mac's advice names its
/// settings, so a disabled one gives the not-available text as advice.
SystemSecurityFeatureStatus fromHost(const char* id, const char* name, bool critical,
                                     const platform::PostureReading& reading, const char* enabledDetails,
                                     const char* disabledDetails)
{
    if (reading.verdict == platform::PostureVerdict::unknown)
        return unavailable(id, name, critical);
    const bool enabled = reading.verdict == platform::PostureVerdict::good;
    SystemSecurityFeatureStatus feature =
        status(id, name, enabled, critical,
               QString::fromUtf8(enabled ? enabledDetails : disabledDetails) + QStringLiteral(" (") +
                   reading.evidence + QLatin1Char(')'),
               "");
    if (!enabled)
        feature.recommendation = PostureTexts::notAvailable();
    feature.evidence = reading.evidence;
    return feature;
}

/// The probes get threads of their own, so the five tools run at once however busy the
/// shared pool is.
QThreadPool& probePool()
{
    static QThreadPool* pool = [] {
        auto* created = new QThreadPool;
        created->setMaxThreadCount(5);
        return created;
    }();
    return *pool;
}

} // namespace

SystemIntegritySentinel& SystemIntegritySentinel::shared()
{
    static auto* sentinel = new SystemIntegritySentinel;
    return *sentinel;
}

SystemIntegritySentinel::SystemIntegritySentinel()
    : SystemIntegritySentinel([] { return QDateTime::currentDateTimeUtc(); }, platform::HostPostureReader::system())
{
}

SystemIntegritySentinel::SystemIntegritySentinel(Clock clock, platform::HostPostureReader& host,
                                                 const MacPostureTools* macTools)
    : m_clock(std::move(clock)), m_host(host), m_macTools(macTools)
{
}

int SystemIntegritySentinel::scoreOf(const QList<SystemSecurityFeatureStatus>& features)
{
    int total = 0;
    int enabled = 0;
    for (const SystemSecurityFeatureStatus& feature : features) {
        if (!feature.isAvailable)
            continue;
        total += weightOf(feature.id);
        enabled += feature.isEnabled ? weightOf(feature.id) : 0;
    }
    return total > 0 ? enabled * 100 / total : 0;
}

int SystemIntegritySentinel::scoreOf(bool sip, bool gatekeeper, bool fileVault, bool firewall, bool stealth)
{
    return (sip ? 35 : 0) + (gatekeeper ? 25 : 0) + (fileVault ? 20 : 0) + (firewall ? 15 : 0) +
           (stealth ? 5 : 0);
}

QString SystemIntegritySentinel::gradeOf(int score)
{
    return SecurityGrades::displayName(SecurityGrades::of(score));
}

std::optional<SystemIntegrityReport> SystemIntegritySentinel::cachedReport(bool forceRefresh)
{
    QMutexLocker lock(&m_lock);
    if (forceRefresh || !m_cachedReport || !m_cacheTimestamp)
        return std::nullopt;
    const qint64 elapsedMs = m_cacheTimestamp->msecsTo(m_clock());
    if (elapsedMs < qint64(cacheSeconds) * 1000)
        return m_cachedReport;
    return std::nullopt;
}

void SystemIntegritySentinel::saveCachedReport(const SystemIntegrityReport& report)
{
    QMutexLocker lock(&m_lock);
    m_cachedReport = report;
    m_cacheTimestamp = m_clock();
}

void SystemIntegritySentinel::invalidateCache()
{
    QMutexLocker lock(&m_lock);
    m_cachedReport.reset();
    m_cacheTimestamp.reset();
}

SystemIntegrityReport SystemIntegritySentinel::reportOf(SystemSecurityFeatureStatus sip,
                                                        SystemSecurityFeatureStatus gatekeeper,
                                                        SystemSecurityFeatureStatus fileVault,
                                                        SystemSecurityFeatureStatus firewall,
                                                        SystemSecurityFeatureStatus stealth)
{
    SystemIntegrityReport report;
    report.overallScore = scoreOf({sip, gatekeeper, fileVault, firewall, stealth});
    report.securityGrade = gradeOf(report.overallScore);
    report.sipStatus = std::move(sip);
    report.gatekeeperStatus = std::move(gatekeeper);
    report.fileVaultStatus = std::move(fileVault);
    report.firewallStatus = std::move(firewall);
    report.stealthModeStatus = std::move(stealth);
    return report;
}

SystemIntegrityReport SystemIntegritySentinel::auditSystemIntegrity(bool forceRefresh)
{
    if (auto cached = cachedReport(forceRefresh))
        return *cached;
    auto sip = auditSIP();
    auto gatekeeper = auditGatekeeper();
    auto fileVault = auditFileVault();
    auto firewall = auditFirewall();
    auto stealth = auditStealthMode();
    const SystemIntegrityReport report = reportOf(sip, gatekeeper, fileVault, firewall, stealth);
    saveCachedReport(report);
    return report;
}

QFuture<SystemIntegrityReport> SystemIntegritySentinel::auditSystemIntegrityAsync(bool forceRefresh)
{
    if (auto cached = cachedReport(forceRefresh))
        return QtFuture::makeReadyFuture(*cached);
    return QtConcurrent::run(&platform::workThreadPool(), [this] {
        QThreadPool& pool = probePool();
        auto sip = QtConcurrent::run(&pool, [this] { return auditSIP(); });
        auto gatekeeper = QtConcurrent::run(&pool, [this] { return auditGatekeeper(); });
        auto fileVault = QtConcurrent::run(&pool, [this] { return auditFileVault(); });
        auto firewall = QtConcurrent::run(&pool, [this] { return auditFirewall(); });
        auto stealth = QtConcurrent::run(&pool, [this] { return auditStealthMode(); });
        const SystemIntegrityReport report = reportOf(sip.result(), gatekeeper.result(), fileVault.result(),
                                                      firewall.result(), stealth.result());
        saveCachedReport(report);
        return report;
    });
}

SystemSecurityFeatureStatus SystemIntegritySentinel::auditSIP() const
{
    const Answer answer = askMac(m_macTools, MacPostureTools::Tool::integrityProtection);
    if (!answer.present)
        return unavailable("sip", "System Integrity Protection (SIP)", true);
    const bool enabled =
        answer.lower.contains(QLatin1String("enabled")) && !answer.lower.contains(QLatin1String("disabled"));
    // The Mac's own wording (its command, its tool's name) comes with its tools.
    const QString details = enabled || !answer.text.isEmpty()
                                ? answer.text
                                : m_macTools->unreadable(MacPostureTools::Tool::integrityProtection);
    return status("sip", "System Integrity Protection (SIP)", enabled, true, details,
                  m_macTools->remedy(MacPostureTools::Tool::integrityProtection));
}

SystemSecurityFeatureStatus SystemIntegritySentinel::auditGatekeeper() const
{
    const Answer answer = askMac(m_macTools, MacPostureTools::Tool::assessments);
    if (!answer.present)
        return unavailable("gatekeeper", "Gatekeeper (Weryfikacja Notaryzacji)", true);
    const bool enabled = answer.lower.contains(QLatin1String("assessments enabled"));
    return status(
        "gatekeeper", "Gatekeeper (Weryfikacja Notaryzacji)", enabled, true,
        enabled ? QStringLiteral("Weryfikacja podpisów deweloperów i notaryzacji Apple jest aktywna")
                : QStringLiteral("Gatekeeper jest wyłączony lub osłabiony"),
        m_macTools->remedy(MacPostureTools::Tool::assessments));
}

SystemSecurityFeatureStatus SystemIntegritySentinel::auditFileVault() const
{
    const Answer answer = askMac(m_macTools, MacPostureTools::Tool::diskEncryption);
    if (!answer.present)
        return fromHost("filevault", "Szyfrowanie Dysku FileVault", true, m_host.diskEncryption(),
                        "Wolumen systemowy jest w pełni zaszyfrowany", "Szyfrowanie dysku jest wyłączone");
    const bool enabled = answer.lower.contains(QLatin1String("filevault is on"));
    return status(
        "filevault", "Szyfrowanie Dysku FileVault", enabled, true,
        enabled ? QStringLiteral("Wolumen systemowy jest w pełni zaszyfrowany (XTS-AES 128)")
                : QStringLiteral("Szyfrowanie FileVault jest wyłączone"),
        "Włącz FileVault w Ustawieniach systemowych -> Prywatność i ochrona, aby chronić dane w przypadku "
        "utraty urządzenia.");
}

SystemSecurityFeatureStatus SystemIntegritySentinel::auditFirewall() const
{
    const Answer answer = askMac(m_macTools, MacPostureTools::Tool::firewallState);
    if (!answer.present)
        return fromHost("firewall", "Zapora Sieciowa (Application Firewall)", false, m_host.firewall(),
                        "Zapora filtruje niepożądane połączenia przychodzące", "Zapora sieciowa jest wyłączona");
    const bool enabled = answer.lower.contains(QLatin1String("enabled"));
    return status("firewall", "Zapora Sieciowa (Application Firewall)", enabled, false,
                  enabled ? QStringLiteral("Zapora filtruje niepożądane połączenia przychodzące")
                          : QStringLiteral("Zapora sieciowa jest wyłączona"),
                  "Włącz zaporę sieciową w Ustawieniach systemowych -> Sieć -> Zapora.");
}

SystemSecurityFeatureStatus SystemIntegritySentinel::auditStealthMode() const
{
    const Answer answer = askMac(m_macTools, MacPostureTools::Tool::firewallStealthMode);
    // Without the Mac's firewall the counterpart is the kernel dropping every ping.
    if (!answer.present)
        return fromHost("stealth", "Tryb Ukryty (Stealth Mode)", false, m_host.pingReplies(),
                        "Komputer nie odpowiada na zapytania ping (ICMP)", "Tryb ukryty jest wyłączony");
    const bool enabled = answer.lower.contains(QLatin1String("enabled"));
    return status(
        "stealth", "Tryb Ukryty (Stealth Mode)", enabled, false,
        enabled ? QStringLiteral("Mac nie odpowiada na zapytania ping (ICMP) i próby skanowania portów")
                : QStringLiteral("Tryb ukryty jest wyłączony"),
        "Włącz tryb ukryty w opcjach zapory sieciowej, aby ukryć obecność Maca w sieciach publicznych.");
}

} // namespace zelvix
