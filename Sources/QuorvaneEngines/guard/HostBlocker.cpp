/*
 * Turns a wish to block or unblock a host into calls of the privileged helper and sorts what came
 * of them into a Change. A name travels as text for the hosts file, while an address travels as
 * the complete new set of blocked addresses, so the caller has to hand in the set blocked now.
 * That set is written to the address record after the helper reports done, together with the boot
 * id under which load() asks for it again.
 */
#include "guard/HostBlocker.h"

#include "AddressBlockTable.h"
#include "guard/BlockedAddressRecord.h"
#include "HostsFileBlockLines.h"
#include "helperlink/PrivilegedOperations.h"

#include <QFile>
#include <QFileInfo>

namespace zelvix {
namespace {

const QString bootIdFile = QStringLiteral("/proc/sys/kernel/random/boot_id");

} // namespace

HostBlockerEnvironment HostBlockerEnvironment::host()
{
    return {platform::HostPaths::real(), &PrivilegedOperations::system(), BlockedAddressRecord::defaultFilePath()};
}

HostBlocker::HostBlocker(HostBlockerEnvironment environment) : m_environment(std::move(environment)) {}

QString HostBlocker::hostsPath() const
{
    return m_environment.paths.map(HostsFileBlockLines::hostsFile);
}

QString HostBlocker::bootId() const
{
    QFile file(m_environment.paths.map(bootIdFile));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The kernel ends the id with a newline; it is cut off so that saving and loading both pass
    // the bare id.
    return QString::fromLatin1(file.readAll()).trimmed();
}

HostBlocker::Contents HostBlocker::load() const
{
    Contents contents;
    contents.hostNames = HostsFileBlockLines::blockedHostsOfFile(hostsPath());
    contents.addresses = BlockedAddressRecord::load(m_environment.addressRecordPath, bootId());
    return contents;
}

bool HostBlocker::hasPacketFilter() const
{
    const QFileInfo tool(m_environment.paths.map(AddressBlockTable::nftTool));
    return tool.isFile() && tool.isExecutable();
}

HostBlocker::Change HostBlocker::outcomeOf(const PrivilegedOperations::Outcome& outcome)
{
    // A dismissed prompt and a failing change change nothing; rights that could not be had
    // at all are told apart, since nothing else would say why the block never happened.
    switch (outcome.status) {
    case PrivilegedOperations::Outcome::Status::done:
        return {Change::Outcome::done, std::nullopt};
    case PrivilegedOperations::Outcome::Status::notAuthorized:
        return {Change::Outcome::notAuthorised, std::nullopt};
    case PrivilegedOperations::Outcome::Status::failed:
    case PrivilegedOperations::Outcome::Status::cancelled:
        break;
    }
    // A default Change: failed, with no addresses, so the caller keeps the set it already had.
    return {};
}

HostBlocker::Change HostBlocker::setAddresses(const BlockedAddresses& addresses) const
{
    Change change = outcomeOf(m_environment.privileged->perform(HelperProtocol::Method::setBlockedAddresses,
                                                                {AddressBlockTable::request(addresses)}));
    // The record follows the filter: after a failed or dismissed call it stays as it was and goes
    // on naming the earlier set.
    if (change.outcome == Change::Outcome::done) {
        change.addresses = addresses;
        BlockedAddressRecord::save(m_environment.addressRecordPath, bootId(), addresses);
    }
    return change;
}

HostBlocker::Change HostBlocker::block(const BlockableHost& host, const BlockedAddresses& current) const
{
    // Asked before the helper is called, so an address that nothing could filter does not cost a
    // privileged call. Names skip this check, as they need only the hosts file.
    if (host.isAddress() && !hasPacketFilter())
        return {Change::Outcome::noPacketFilter, std::nullopt};
    if (!m_environment.privileged)
        return {};
    if (host.isAddress())
        return setAddresses(current.with(host.address, host.kind == BlockableHost::Kind::ipv6));
    return outcomeOf(m_environment.privileged->perform(HelperProtocol::Method::blockHostName, {host.text}));
}

HostBlocker::Change HostBlocker::unblock(const BlockableHost& host, const BlockedAddresses& current) const
{
    if (!m_environment.privileged)
        return {};
    // An address written into the hosts file by hand (or by an older version) goes too.
    const Change lines =
        outcomeOf(m_environment.privileged->perform(HelperProtocol::Method::unblockHostName, {host.text}));
    // The filter is touched only once the hosts file step is done. From here the second call alone
    // decides the result, and lines removed by the first stay removed even if it fails.
    if (lines.outcome != Change::Outcome::done || !host.isAddress() || !hasPacketFilter())
        return lines;
    return setAddresses(current.without(host.address));
}

} // namespace zelvix
