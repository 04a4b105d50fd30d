#include "HelperService.h"

#include "DnsCacheFlush.h"
#include "GuardPhrase.h"
#include "HostBlockEdits.h"
#include "MountedVolumes.h"
#include "NotAvailableHere.h"
#include "PathStandardizer.h"
#include "PersistenceVault.h"
#include "SystemErrorText.h"
#include "SystemItemRemoval.h"
#include "ToolProcedure.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvix {
namespace {

void answer(const HelperReply& reply, const OperationOutcome& outcome)
{
    reply(outcome.success, outcome.failure);
}

} // namespace

HelperService::HelperService(const HelperHost& host) : m_host(host) {}

OperationOutcome HelperService::dropPageCache()
{
    ::sync();
    const QByteArray path = QFile::encodeName(m_host.map(dropCachesPath));
    const int fd = ::open(path.constData(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    int error = 0;
    if (fd < 0) {
        error = errno;
    } else {
        // 1 drops the page cache only, what a disk-cache purge means.
        if (::write(fd, "1\n", 2) != 2)
            error = errno;
        ::close(fd);
    }
    if (error != 0)
        return OperationOutcome::failed(dropCachesPath + QStringLiteral(": ") +
                                        platform::systemErrorText(error));
    return OperationOutcome::succeeded();
}

OperationOutcome HelperService::purgeMemory()
{
    if (m_host.hasTool(purgeTool))
        return runTool(m_host.runner(), m_host.map(purgeTool), {});
    return dropPageCache();
}

OperationOutcome HelperService::reindexVolume(const QString& volumePath)
{
    // A path the system call would read differently is refused before it is checked.
    if (!reachesFileSystemUnchanged(volumePath))
        return OperationOutcome::failed(GuardPhraseKind::helperNotMounted, {volumePath});
    struct stat st;
    const QByteArray hostPath = QFile::encodeName(m_host.map(volumePath));
    if (volumePath.isEmpty() || ::stat(hostPath.constData(), &st) < 0 || !S_ISDIR(st.st_mode))
        return OperationOutcome::failed(GuardPhraseKind::helperNotMounted, {volumePath});

    const auto volumes = readMountedVolumes(m_host.map(mountTablePath));
    if (!volumes)
        return OperationOutcome::failed(GuardPhraseKind::helperNotListed);
    const QString wanted = standardizePath(volumePath, m_host.homeDirectory());
    bool listed = false;
    for (const QString& volume : *volumes) {
        if (standardizePath(volume, m_host.homeDirectory()) == wanted) {
            listed = true;
            break;
        }
    }
    if (!listed)
        return OperationOutcome::failed(GuardPhraseKind::helperNotListed);
    // Spotlight is the other system's: no indexer of this one takes its command.
    if (NotAvailableHere::lacks(m_host, HelperProtocol::Method::reindexVolume))
        return NotAvailableHere::answer();
    return runTool(m_host.runner(), m_host.map(mdutilTool), {QStringLiteral("-E"), volumePath});
}

OperationOutcome HelperService::flushDNSCache()
{
    const DnsCacheFlush::Result flush =
        DnsCacheFlush::run(m_host.runner(), platform::HostPaths(m_host.root(), m_host.homeDirectory()));
    switch (flush.outcome) {
    case DnsCacheFlush::Result::Outcome::flushed:
        return OperationOutcome::succeeded();
    case DnsCacheFlush::Result::Outcome::failed:
        // Output that is not UTF-8 gives no text, as for every tool the daemon runs.
        return OperationOutcome::failed(decodeStrictUtf8(flush.output));
    case DnsCacheFlush::Result::Outcome::notAvailable:
        break;
    }
    return OperationOutcome::failed(GuardPhraseKind::helperOperationFailed, {DnsCacheFlush::resolverTool});
}

void HelperService::purgeMemory(HelperReply reply)
{
    answer(reply, purgeMemory());
}

void HelperService::reindexVolume(const QString& volumePath, HelperReply reply)
{
    answer(reply, reindexVolume(volumePath));
}

void HelperService::flushDNSCache(HelperReply reply)
{
    answer(reply, flushDNSCache());
}

void HelperService::helperVersion(HelperVersionReply reply)
{
    reply(HelperProtocolVersion::current);
}

void HelperService::quarantineSystemPersistenceFile(const QString& sourcePath,
                                                    const QString& destinationVaultPath, HelperReply reply)
{
    answer(reply, PersistenceVault(m_host).quarantine(sourcePath, destinationVaultPath));
}

void HelperService::restoreSystemPersistenceFile(const QString& vaultPath, const QString& targetPath,
                                                 HelperReply reply)
{
    answer(reply, PersistenceVault(m_host).restore(vaultPath, targetPath));
}

void HelperService::removeSystemItem(const QString& path, HelperReply reply)
{
    answer(reply, zelvix::removeSystemItem(m_host, path));
}

void HelperService::setBlockedAddresses(const QString& addresses, HelperReply reply)
{
    answer(reply, HostBlockEdits::setBlockedAddresses(m_host, addresses));
}

void HelperService::blockHostName(const QString& host, HelperReply reply)
{
    answer(reply, HostBlockEdits::blockHost(m_host, host));
}

void HelperService::unblockHostName(const QString& host, HelperReply reply)
{
    answer(reply, HostBlockEdits::unblockHost(m_host, host));
}

} // namespace zelvix
