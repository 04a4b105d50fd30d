#include "GuardEngineTestFixture.h"
#include "GuardHostServices.h"

#include <iostream>

namespace zelvix {
namespace {

/// The quick scan with every real sub-engine of this machine (allowlist in a temporary
/// folder): it completes and counts what it examined. What it finds depends on the machine,
/// so the findings are listed for a reader, not judged.
TEST(GuardEngineHostTest, QuickScanOfThisMachineCompletes)
{
    QTemporaryDir data;
    GuardHostServices host;
    GuardEngine::Wiring wiring = host.wiring();
    wiring.allowlistPath = data.path() + QStringLiteral("/guard_allowlist.json");
    GuardEngine engine(wiring);
    test::ProgressLog log;

    const ScanSession session = engine.scan(ScanScope::quickPersistence(), log.handler()).result();

    EXPECT_EQ(log.last().phase(), ScanPhase::completed);
    EXPECT_GT(session.itemsScannedCount, 0) << "at least the running processes are counted";
    EXPECT_EQ(engine.shieldStatus().activeThreatsCount, session.findings.size());
    for (const GuardFinding& finding : session.findings) {
        EXPECT_FALSE(finding.title.polish().isEmpty());
        std::cout << "  finding: [" << ThreatSeverities::rawValue(finding.severity).toStdString() << "] "
                  << finding.title.polish().toStdString() << " -> " << finding.targetURL.path().toStdString() << '\n';
    }
    for (const ScanProgress& report : log.reports())
        if (report.phase() != ScanPhase::validatingSignatures)
            std::cout << "  " << report.scannedCount() << " / " << report.totalEstimated() << "  "
                      << report.currentItemName().toStdString() << '\n';
    std::cout << "  scanned " << session.itemsScannedCount << " objects in " << session.durationSeconds
              << " s\n";
}

} // namespace
} // namespace zelvix
