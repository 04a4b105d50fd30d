#include "AuditReportInputs.h"

namespace zelvix::test {

AuditReportInputs fullInputs()
{
    AuditReportInputs in;
    in.shields.isPersistenceSentinelActive = true;
    in.shields.isNetworkMonitorActive = true;
    // Flags the report leaves out must not show.
    in.shields.isUSBSentryActive = true;
    in.shields.activeThreatsCount = 3;

    ScanSession session;
    session.startedAt = localTime(2026, 3, 4, 4, 0, 0);
    session.durationSeconds = 3.14159;
    session.itemsScannedCount = 1234;
    session.findings = {finding(ThreatSeverity::high, QStringLiteral("Podejrzany agent"),
                                QStringLiteral("/Users/ania/Library/LaunchAgents/com.evil.plist"),
                                QStringLiteral("Heurystyka")),
                        finding(ThreatSeverity::critical, QStringLiteral("Keylogger"),
                                QStringLiteral("/tmp/kl"), QStringLiteral("ClamAV"))};
    in.session = session;

    in.quarantine = {
        quarantined(QStringLiteral("Trojan.Mac"), QStringLiteral("/Users/ania/Downloads/setup.pkg"),
                    QStringLiteral("0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"))};

    BrowserExtensionItem adBlock;
    adBlock.browser = BrowserType::chrome;
    adBlock.name = QStringLiteral("AdBlock");
    adBlock.version = QStringLiteral("1.2.3");
    adBlock.hasFullWebAccess = true;
    BrowserExtensionItem grabber;
    grabber.browser = BrowserType::firefox;
    grabber.name = QStringLiteral("Grabber");
    grabber.version = QStringLiteral("0.1");
    grabber.isSuspicious = true;
    in.extensions = {adBlock, grabber};

    in.permissions = {permission(TCCPermissionCategory::camera, QStringLiteral("us.zoom.xos"),
                                 CodeSignStatus::developerIDNotarized, true),
                      permission(TCCPermissionCategory::fullDiskAccess, QStringLiteral("com.evil.agent"),
                                 CodeSignStatus::unsigned_, false)};

    NetworkConnectionItem sshd = connection(321, QStringLiteral("sshd"), 22, std::nullopt, std::nullopt);
    sshd.state = NetworkSocketState::listen;
    NetworkConnectionItem nc =
        connection(4242, QStringLiteral("nc"), 5353, QStringLiteral("2001:db8::1"), 4444);
    nc.protocolType = NetworkSocketProtocol::udp;
    nc.state = NetworkSocketState::established;
    nc.isSuspicious = true;
    in.connections = {sshd, nc};

    HardeningAuditReport hardening;
    hardening.score = 72;
    hardening.grade = QStringLiteral("C");
    HardeningCheckItem firewall;
    firewall.title = GuardSentence::plain(QStringLiteral("Zapora sieciowa"));
    firewall.category = HardeningCategory::networkDefense;
    firewall.isPassed = true;
    firewall.recommendation = GuardSentence::plain(QStringLiteral("Brak"));
    HardeningCheckItem fileVault;
    fileVault.title = GuardSentence::plain(QStringLiteral("FileVault"));
    fileVault.category = HardeningCategory::dataAtRest;
    fileVault.recommendation = GuardSentence::plain(QStringLiteral("Włącz szyfrowanie dysku"));
    hardening.items = {firewall, fileVault};
    in.hardening = hardening;

    DylibAuditResult dylib;
    dylib.totalLoadedDylibsScanned = 150;
    dylib.suspiciousCount = 1;
    DylibAuditItem proxy;
    proxy.name = GuardSentence::plain(QStringLiteral("libfoo.dylib"));
    proxy.dylibPath = QStringLiteral("/tmp/libfoo.dylib");
    proxy.category = DylibThreatCategory::reexportProxy;
    proxy.severity = ThreatSeverity::high;
    proxy.isSuspicious = true;
    DylibAuditItem harmless;
    harmless.name = GuardSentence::plain(QStringLiteral("libok.dylib"));
    dylib.items = {harmless, proxy};
    in.dylib = dylib;

    ConfigurationProfilesReport profiles;
    profiles.totalProfilesCount = 2;
    profiles.isMDMEnrolled = true;
    profiles.hasRootCACertificates = true;
    profiles.hasManagedDNS = true;
    ConfigurationProfileItem proxyProfile;
    proxyProfile.profileIdentifier = QStringLiteral("com.corp.proxy");
    proxyProfile.profileName = QStringLiteral("Proxy firmowe");
    proxyProfile.severity = ThreatSeverity::medium;
    profiles.suspiciousProfiles = {proxyProfile};
    in.profiles = profiles;

    NetworkIntegrityReport network;
    network.hostsFileClean = false;
    network.activeDNSServers = {QStringLiteral("127.0.0.53"), QStringLiteral("2001:db8::53")};
    network.isARPSpoofed = true;
    NetworkIntegrityThreat redirect;
    redirect.title = GuardSentence::plain(QStringLiteral("Przekierowanie domeny"));
    redirect.targetDomainOrIP = QStringLiteral("bank.example");
    redirect.severity = ThreatSeverity::critical;
    redirect.details = GuardSentence::plain(QStringLiteral("Wpis w /etc/hosts"));
    NetworkIntegrityThreat resolver;
    resolver.title = GuardSentence::plain(QStringLiteral("Fałszywy resolver"));
    resolver.severity = ThreatSeverity::high;
    resolver.details = GuardSentence::plain(QStringLiteral("Serwer DNS spoza sieci"));
    network.threats = {redirect, resolver};
    in.networkIntegrity = network;

    AuditHardwareShieldSummary hardware;
    hardware.connectedCameras = {QStringLiteral("FaceTime HD")};
    hardware.activeAlerts = {
        {QStringLiteral("FaceTime HD"), std::nullopt, 777, ThreatSeverity::high},
        {QStringLiteral("Mikrofon USB"), QStringLiteral("rec"), std::nullopt, ThreatSeverity::critical}};
    in.hardware = hardware;

    BaselineDiffReport baseline;
    baseline.baselineDate = localTime(2026, 3, 1, 8, 0, 0);
    baseline.totalBaselineItemsCount = 10;
    baseline.totalCurrentItemsCount = 11;
    PersistenceScanItem added =
        persistenceItem(QStringLiteral("com.new.agent"), FindingCategory::userLaunchAgent);
    added.configurationURL =
        QUrl::fromLocalFile(QStringLiteral("/Users/ania/Library/LaunchAgents/new.plist"));
    added.executableURL = QUrl::fromLocalFile(QStringLiteral("/usr/local/bin/new"));
    baseline.addedItems = {added};
    BaselineModifiedItem modified;
    modified.currentItem =
        persistenceItem(QStringLiteral("com.old.daemon"), FindingCategory::systemLaunchDaemon);
    modified.changes = {GuardSentence::plain(QStringLiteral("Zmieniono skrót SHA-256"))};
    baseline.modifiedItems = {modified};
    baseline.removedItems = {
        persistenceItem(QStringLiteral("com.gone"), FindingCategory::systemLaunchDaemon)};
    in.baseline = baseline;
    return in;
}

AuditReportInputs boundaryInputs()
{
    AuditReportInputs in;
    ScanSession session;
    session.startedAt = localTime(2026, 3, 4, 4, 0, 0);
    in.session = session;

    in.quarantine = {
        quarantined(QStringLiteral("Bezpieczna | ok"), QStringLiteral("/tmp/a"), QStringLiteral("abc")),
        quarantined(QStringLiteral("Nazwa z\nnową\r\nlinią"), QStringLiteral("/x/a``b`c"), QString())};

    for (int i = 0; i < 31; ++i)
        in.permissions.append(permission(TCCPermissionCategory::microphone, QStringLiteral("app.%1").arg(i),
                                         CodeSignStatus::adHoc, true));
    for (int i = 0; i < 26; ++i) {
        NetworkConnectionItem c = connection(100 + i, QStringLiteral("p%1").arg(i), 1000 + i,
                                             QStringLiteral("127.0.0.2"), std::nullopt);
        c.state = NetworkSocketState::timeWait;
        in.connections.append(c);
    }

    BaselineDiffReport baseline;
    baseline.baselineDate = localTime(2026, 3, 1, 8, 0, 0);
    baseline.totalBaselineItemsCount = 2;
    baseline.removedItems = {
        persistenceItem(QStringLiteral("com.gone.one"), FindingCategory::userLaunchAgent),
        persistenceItem(QStringLiteral("com.gone.two"), FindingCategory::userLaunchAgent)};
    in.baseline = baseline;
    return in;
}

} // namespace zelvix::test
