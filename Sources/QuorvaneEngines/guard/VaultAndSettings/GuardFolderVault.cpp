/*
 * Serves the GuardVault interface from two places: quarantine calls go to a manager working on the
 * given data folder, baseline calls to the vault passed in as host. That vault is held by
 * reference and must outlive this object. wiring() then puts this object into an engine's set of
 * services as its vault.
 */
#include "guard/VaultAndSettings/GuardFolderVault.h"

#include "GuardHostServices.h"

namespace zelvix {

GuardFolderVault::GuardFolderVault(const QString& dataFolder, const platform::HostPaths& paths,
                                   GuardVault& host)
    : m_manager(dataFolder, paths), m_host(host)
{
}

QuarantineRecord GuardFolderVault::isolate(const QuarantineTarget& target, const GuardSentence& threat,
                                           FindingCategory category)
{
    return m_manager.isolate(target, threat, category);
}

QuarantineRestoreOutcome GuardFolderVault::restore(const QuarantineRecord& record)
{
    return m_manager.restore(record);
}

void GuardFolderVault::permanentlyDelete(const QuarantineRecord& record)
{
    m_manager.permanentlyDelete(record);
}

QList<QuarantineRecord> GuardFolderVault::quarantinedItems()
{
    return m_manager.listQuarantinedItems();
}

std::optional<SystemBaselineSnapshot> GuardFolderVault::activeBaseline()
{
    return m_host.activeBaseline();
}

// Creating or clearing a baseline here changes the host's own one; only the quarantine is
// separate.
SystemBaselineSnapshot GuardFolderVault::createBaseline(const QList<PersistenceScanItem>& items)
{
    return m_host.createBaseline(items);
}

std::optional<BaselineDiffReport>
GuardFolderVault::diffAgainstBaseline(const QList<PersistenceScanItem>& items)
{
    return m_host.diffAgainstBaseline(items);
}

void GuardFolderVault::clearBaseline()
{
    m_host.clearBaseline();
}

GuardEngine::Wiring GuardFolderVault::wiring(GuardHostServices& services, const QString& allowlistPath)
{
    // Taken for its folders, daemon path, daemon digest and exclusions, which are carried over
    // unchanged. Its vault and allowlist path are left out, as those are the two parts replaced
    // here.
    const GuardEngine::Wiring host = services.wiring();
    return GuardEngine::Wiring{
        .files = services,
        .scanners = services,
        .auditors = services,
        .vault = *this,
        .sentinels = services,
        .allowlistPath = allowlistPath,
        .quickScanFolders = host.quickScanFolders,
        .downloadsFolder = host.downloadsFolder,
        .ownDaemonPath = host.ownDaemonPath,
        .ownDaemonDigest = host.ownDaemonDigest,
        .excludedFolders = host.excludedFolders,
    };
}

} // namespace zelvix
