/*
 * Blocks and unblocks hosts by building shell commands and running them with elevated rights. Host
 * names become lines of the hosts file, while addresses go into a packet filter table built from
 * the set the caller passes as current, so that set must be up to date. After an address command
 * the printed listing is parsed and saved, and load() reads that record back without running a
 * script.
 */
#include "HostBlocker.h"

#include "AddressBlockTable.h"
#include "BlockedAddressRecord.h"
#include "HostsFileBlockLines.h"
#include "PrivilegedActions.h"
#include "ScriptHost.h"

#include <QFile>
#include <QFileInfo>

namespace zelvix {
namespace {

const QString bootIdFile = QStringLiteral("/proc/sys/kernel/random/boot_id");

} // namespace

HostBlockerEnvironment HostBlockerEnvironment::host()
{
    return {platform::HostPaths::real(), &ScriptHost::system(), BlockedAddressRecord::defaultFilePath()};
}

HostBlocker::HostBlocker(HostBlockerEnvironment environment) : m_environment(std::move(environment)) {}

QString HostBlocker::hostsPath() const
{
    return m_environment.paths.map(HostsFileBlockLines::hostsFile);
}

// Linux draws a new id at each boot; run() saves the address record with it and load() passes it
// when reading. Empty when the file cannot be opened.
QString HostBlocker::bootId() const
{
    QFile file(m_environment.paths.map(bootIdFile));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll()).trimmed();
}

HostBlocker::Contents HostBlocker::load() const
{
    Contents contents;
    QFile file(hostsPath());
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        // A read that fails midway sets no host names, so a partial list is not taken for the
        // whole file.
        if (file.error() == QFileDevice::NoError)
            contents.hostNames = HostsFileBlockLines::blockedHosts(bytes);
    }
    contents.addresses = BlockedAddressRecord::load(m_environment.addressRecordPath, bootId());
    return contents;
}

bool HostBlocker::hasPacketFilter() const
{
    const QFileInfo tool(m_environment.paths.map(AddressBlockTable::nftTool));
    return tool.isFile() && tool.isExecutable();
}

QString HostBlocker::blockCommand(const BlockableHost& host, const BlockedAddresses& current) const
{
    if (!host.isAddress())
        return HostsFileBlockLines::appendCommand(host.text, hostsPath());
    // The command is made from the whole resulting set, not from the new address alone.
    return AddressBlockTable::command(current.with(host.address, host.kind == BlockableHost::Kind::ipv6));
}

QString HostBlocker::unblockCommand(const BlockableHost& host, const BlockedAddresses& current) const
{
    const QString lines = HostsFileBlockLines::removeCommand(host.text, hostsPath());
    // An address written into the hosts file by hand (or by an older version) goes too.
    if (!host.isAddress() || !hasPacketFilter())
        return lines;
    // The filter command runs only if sed succeeded, and sed -i prints nothing on success, so the
    // output is left to the listing.
    return lines + QStringLiteral(" && ") + AddressBlockTable::command(current.without(host.address));
}

HostBlocker::Change HostBlocker::block(const BlockableHost& host, const BlockedAddresses& current) const
{
    // Refused before any password prompt could appear. unblock() has no such stop, since it can
    // still remove the hosts line.
    if (host.isAddress() && !hasPacketFilter())
        return {Change::Outcome::noPacketFilter, std::nullopt};
    return run(blockCommand(host, current), host.isAddress());
}

HostBlocker::Change HostBlocker::unblock(const BlockableHost& host, const BlockedAddresses& current) const
{
    // This condition must match the one in unblockCommand(), or run() would parse a listing that
    // was never printed.
    return run(unblockCommand(host, current), host.isAddress() && hasPacketFilter());
}

HostBlocker::Change HostBlocker::run(const QString& command, bool listsAddresses) const
{
    if (!m_environment.scripts)
        return {};
    const ScriptOutcome outcome =
        m_environment.scripts->execute(PrivilegedActions::elevatedShellScript(command));
    // A dismissed prompt and a failing command change nothing; rights that could not be had
    // at all are told apart, since nothing else would say why the block never happened.
    if (outcome.status == ScriptOutcome::Status::failed && outcome.errorNumber == ScriptOutcome::notAuthorisedError)
        return {Change::Outcome::notAuthorised, std::nullopt};
    if (outcome.status != ScriptOutcome::Status::completed)
        return {};
    Change change{Change::Outcome::done, std::nullopt};
    if (listsAddresses) {
        // A listing that cannot be parsed still counts as done, but carries no addresses and
        // leaves the saved record as it was.
        change.addresses = AddressBlockTable::parseListing(outcome.result.value_or(QString()));
        if (change.addresses)
            BlockedAddressRecord::save(m_environment.addressRecordPath, bootId(), *change.addresses);
    }
    return change;
}

} // namespace zelvix
