/*
 * Builds sample records for sockets, processes and integrity threats, so that a test spells out
 * only the fields it is about. Each function fills a fresh record with fixed, predictable values
 * and returns it by value, leaving the caller free to change further fields. Fields not set here
 * keep the defaults of their type. Expected texts in the tests depend on these values, so changing
 * one can break assertions elsewhere.
 */
#pragma once

#include "NetworkConnectionItem.h"
#include "NetworkIntegrityReport.h"
#include "ProcessTreeNode.h"

#include <QString>

#include <optional>

namespace zelvix::test {

// The records the network group's sections and the process tree show, built with the fields
// a test varies.

inline NetworkConnectionItem connection(qint32 pid, const QString& process,
                                        std::optional<QString> remote = QStringLiteral("127.0.0.34"),
                                        std::optional<qint64> remotePort = 443,
                                        NetworkSocketState state = NetworkSocketState::established)
{
    NetworkConnectionItem item;
    item.pid = pid;
    // Joins pid, local port and remote port, with 0 for a missing remote port: pid 7 without one
    // gives "7_40007_0". Different pids therefore never share an id.
    item.id = QStringLiteral("%1_%2_%3").arg(pid).arg(40000 + pid).arg(remotePort.value_or(0));
    item.processName = process;
    item.executablePath = QStringLiteral("/usr/bin/") + process;
    item.protocolType = NetworkSocketProtocol::tcp;
    item.localAddress = QStringLiteral("127.0.0.1");
    item.localPort = 40000 + pid;
    item.remoteAddress = std::move(remote);
    item.remotePort = remotePort;
    item.state = state;
    item.codeSignStatus = CodeSignStatus::unsigned_;
    item.verdict = NetworkFirewallVerdict::untrustedAlert;
    return item;
}

inline ProcessTreeNode process(qint32 pid, const QString& name, double cpu = 0, qint64 memoryMB = 0,
                               bool suspicious = false)
{
    ProcessTreeNode node;
    node.pid = pid;
    node.ppid = 1;
    node.name = name;
    node.executablePath = QStringLiteral("/usr/bin/") + name;
    node.cpuUsage = cpu;
    node.memoryMB = memoryMB;
    node.isSuspicious = suspicious;
    // A reason is added only to flagged nodes, so an ordinary node never carries one.
    if (suspicious)
        node.suspiciousReasons = {GuardSentence::plain(QStringLiteral("Proces uruchomiony z katalogu tymczasowego"))};
    return node;
}

inline NetworkIntegrityThreat integrityThreat(const QString& id, ThreatSeverity severity)
{
    NetworkIntegrityThreat threat;
    threat.id = id;
    threat.title = GuardSentence::plain(QStringLiteral("Przekierowanie domeny ") + id);
    threat.details = GuardSentence::plain(QStringLiteral("Wpis w pliku hosts kieruje ") + id + QStringLiteral(" na 127.0.0.5."));
    threat.severity = severity;
    return threat;
}

} // namespace zelvix::test
