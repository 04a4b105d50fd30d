#pragma once

#include "GuardEngine.h"
#include "GuardVault.h"
#include "HostPaths.h"
#include "QuarantineManager.h"

namespace zelvix {

class GuardHostServices;

/// The Guard engine's stores with the quarantine vault in a data folder of the caller's own
/// and the persistence baseline left to `host`. For sample screens and tests that must not
/// reach the user's vault.
class GuardFolderVault final : public GuardVault
{
public:
    GuardFolderVault(const QString& dataFolder, const platform::HostPaths& paths, GuardVault& host);

    QuarantineRecord isolate(const QuarantineTarget& target, const GuardSentence& threat,
                             FindingCategory category) override;
    QuarantineRestoreOutcome restore(const QuarantineRecord& record) override;
    void permanentlyDelete(const QuarantineRecord& record) override;
    QList<QuarantineRecord> quarantinedItems() override;

    std::optional<SystemBaselineSnapshot> activeBaseline() override;
    SystemBaselineSnapshot createBaseline(const QList<PersistenceScanItem>& items) override;
    std::optional<BaselineDiffReport> diffAgainstBaseline(const QList<PersistenceScanItem>& items) override;
    void clearBaseline() override;

    QuarantineManager& manager() { return m_manager; }
    const QuarantineManager& manager() const { return m_manager; }

    /// This machine's engine wiring with this vault in place of the user's and the engine's
    /// allowlist at `allowlistPath`.
    GuardEngine::Wiring wiring(GuardHostServices& services, const QString& allowlistPath);

private:
    QuarantineManager m_manager;
    GuardVault& m_host;
};

} // namespace zelvix
