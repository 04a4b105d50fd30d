#pragma once

#include "HostPaths.h"
#include "NetworkIntegrityReport.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace zelvix {

namespace platform {
class NameResolverService;
class ToolRunner;
} // namespace platform

/// Checks what malware changes to intercept traffic: the hosts file (entries for the
/// update, certificate and security-vendor domains), the resolvers (one on this machine)
/// and the neighbour table (one hardware address answering for several neighbours); also
/// empties the resolver cache. No state; any thread; blocks while tools run.
class NetworkIntegrityAuditor
{
public:
    /// What the auditor reads through; the pointed-to objects must outlive it.
    struct Environment
    {
        platform::HostPaths paths;
        platform::ToolRunner* runner = nullptr;
        /// The system's resolver service; when set it stands in for the resolver tool.
        platform::NameResolverService* resolver = nullptr;
        /// Read the neighbour table from the kernel (/proc/net/arp) instead of the arp tool.
        bool neighboursFromKernel = false;

        /// This host: systemd-resolved on the system bus and the kernel's neighbour table.
        static Environment host();
    };

    static inline const QString hostsFile = QStringLiteral("/etc/hosts");
    static inline const QString resolverFile = QStringLiteral("/etc/resolv.conf");
    static inline const QString resolverTool = QStringLiteral("/usr/sbin/scutil");
    static inline const QString arpTool = QStringLiteral("/usr/sbin/arp");
    static inline const QString kernelNeighbourTable = QStringLiteral("/proc/net/arp");

    /// The eleven lower-case domains whose redirection or blocking in the hosts file is a
    /// threat: the operating system maker and four of its service hosts, a safe-browsing
    /// host, a file-reputation service, three security vendors and an open-source antivirus.
    static const QSet<QString>& criticalSecurityDomains();

    static NetworkIntegrityAuditor& shared();

    NetworkIntegrityAuditor();
    explicit NetworkIntegrityAuditor(Environment environment);

    NetworkIntegrityReport auditNetworkIntegrity() const;
    /// Empties the resolver cache through the system's one DNS flush (`DnsCacheFlush`); true
    /// only when a flush really ran (never on a guess).
    bool flushDNSCache() const;
    /// The threats of one hosts file (logical path).
    QList<NetworkIntegrityThreat> auditHostsFile(const QString& path) const;
    /// The distinct resolvers, sorted ascending.
    QStringList queryConfiguredDNSServers() const;
    static QList<NetworkIntegrityThreat> evaluateDNSServers(const QStringList& servers);
    bool checkARPDuplicates() const;

    /// The hardware addresses the arp tool's lines name ("(incomplete)" and broadcast out).
    static QStringList hardwareAddressesFromArpOutput(const QString& text);
    /// The same from the kernel's table: an entry without the complete flag (0x2) reads as
    /// "(incomplete)" and is left out.
    static QStringList hardwareAddressesFromKernelTable(const QString& text);
    /// True when one hardware address stands on three lines or more.
    static bool hasSpoofedNeighbour(const QStringList& hardwareAddresses);

private:
    Environment m_environment;
};

} // namespace zelvix
