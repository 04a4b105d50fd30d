#include "HostBlockEdits.h"

#include "AddressBlockTable.h"
#include "BlockableHost.h"
#include "GuardPhrase.h"
#include "HostsFileBlockLines.h"
#include "HostsFileEdit.h"
#include "NotAvailableHere.h"
#include "SystemErrorText.h"
#include "ToolProcedure.h"

namespace zelvix::HostBlockEdits {
namespace {

OperationOutcome refused(const QString& argument)
{
    return OperationOutcome::failed(GuardPhraseKind::helperArgumentRefused, {argument});
}

OperationOutcome failed(const QString& why)
{
    return OperationOutcome::failed(GuardPhraseKind::helperOperationFailed, {why});
}

/// The entry as the blocker accepted it: `BlockableHosts` takes it unchanged.
bool isAcceptedEntry(const QString& entry)
{
    const auto accepted = BlockableHosts::accept(entry);
    return accepted && accepted->text == entry;
}

} // namespace

OperationOutcome blockHost(const HelperHost& host, const QString& entry)
{
    if (!isAcceptedEntry(entry))
        return refused(entry);
    return HostsFileEdit::apply(host, [&](const QByteArray& contents) {
        return HostsFileBlockLines::withBlockLine(contents, entry);
    });
}

OperationOutcome unblockHost(const HelperHost& host, const QString& entry)
{
    if (!isAcceptedEntry(entry))
        return refused(entry);
    return HostsFileEdit::apply(host, [&](const QByteArray& contents) {
        return HostsFileBlockLines::withoutBlockLines(contents, entry);
    });
}

OperationOutcome setBlockedAddresses(const HelperHost& host, const QString& addresses)
{
    const auto parsed = AddressBlockTable::parseRequest(addresses);
    if (!parsed)
        return refused(addresses);
    if (!host.hasTool(AddressBlockTable::nftTool))
        return NotAvailableHere::answer();
    platform::ToolRequest request;
    request.executable = host.map(AddressBlockTable::nftTool);
    request.arguments = {QStringLiteral("-f"), QStringLiteral("-")};
    request.standardInput = AddressBlockTable::ruleset(*parsed).toUtf8() + '\n';
    request.mergeOutput = true;
    request.timeout = toolTimeLimit;
    const platform::ToolResult result = host.runner().run(request);
    if (!result.launched)
        return failed(AddressBlockTable::nftTool + QStringLiteral(": ") + result.launchError);
    if (!result.succeeded())
        return failed(decodeStrictUtf8(result.standardOutput).value_or(QString()).trimmed());
    // Done only when the table now lists exactly these addresses (in any order).
    request.arguments = AddressBlockTable::listArguments();
    request.standardInput.clear();
    request.mergeOutput = false;
    const platform::ToolResult listing = host.runner().run(request);
    const auto listed = listing.succeeded()
                            ? AddressBlockTable::parseListing(QString::fromUtf8(listing.standardOutput))
                            : std::nullopt;
    const auto sorted = [](QStringList list) {
        list.sort();
        return list;
    };
    if (!listed || sorted(listed->ipv4) != sorted(parsed->ipv4) || sorted(listed->ipv6) != sorted(parsed->ipv6))
        return failed(AddressBlockTable::nftTool + QStringLiteral(" -j list table ") + AddressBlockTable::family +
                      QLatin1Char(' ') + AddressBlockTable::name);
    return OperationOutcome::succeeded();
}

} // namespace zelvix::HostBlockEdits
