#pragma once

#include "GuardJson.h"
#include "RealTimeSecurityAlert.h"
#include "ScanSession.h"

#include <QUuid>

namespace zelvix::test {

/// A finding the tests vary by title, severity, category and flags.
inline GuardFinding sampleFinding(const QString& title, ThreatSeverity severity = ThreatSeverity::high,
                                  FindingCategory category = FindingCategory::userLaunchAgent,
                                  bool quarantinable = true)
{
    GuardFinding finding;
    finding.id = QUuid::createUuid();
    finding.title = GuardSentence::fromPolish(title);
    finding.targetURL =
        QUrl::fromLocalFile(QStringLiteral("/home/user/Library/LaunchAgents/") + title + ".plist");
    finding.category = category;
    finding.severity = severity;
    finding.detectedAt = QDateTime(QDate(2025, 1, 5), QTime(15, 4, 59), Qt::LocalTime);
    finding.evidence.sha256 =
        QStringLiteral("9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08");
    finding.evidence.detectionEngine = QStringLiteral("PersistenceScanner");
    finding.isQuarantinable = quarantinable;
    return finding;
}

inline ScanSession sampleSession(QList<GuardFinding> findings)
{
    ScanSession session;
    session.id = QUuid::createUuid();
    session.startedAt = QDateTime(QDate(2025, 1, 5), QTime(15, 4, 52), Qt::UTC);
    session.completedAt = session.startedAt.addSecs(7);
    session.itemsScannedCount = 142;
    session.durationSeconds = 7.08;
    session.findings = std::move(findings);
    return session;
}

inline RealTimeSecurityAlert sampleAlert(const QString& title, ThreatSeverity severity = ThreatSeverity::high,
                                         bool withFile = true, bool canQuarantine = true)
{
    RealTimeSecurityAlert alert;
    alert.id = QUuid::createUuid();
    alert.timestamp = QDateTime(QDate(2025, 1, 5), QTime(15, 4, 59), Qt::UTC);
    alert.title = GuardSentence::fromPolish(title);
    alert.message = GuardSentence::fromPolish(QStringLiteral("Wykryto podejrzany plik w folderze Pobrane."));
    if (withFile)
        alert.targetURL = QUrl::fromLocalFile(QStringLiteral("/home/user/Downloads/") + title);
    alert.category = FindingCategory::malwareSignature;
    alert.severity = severity;
    alert.canQuarantine = canQuarantine;
    return alert;
}

/// The id as the controller's values write it.
inline QString idText(const QUuid& id)
{
    return GuardJson::uuidText(id);
}

} // namespace zelvix::test
