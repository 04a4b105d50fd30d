#include "HostBlockEdits.h"

#include "AddressBlockTable.h"
#include "BlockableHost.h"
#include "GuardPhrase.h"
#include "HostsFileBlockLines.h"
#include "SystemErrorText.h"
#include "ToolProcedure.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

/// Rewrites the hosts file in place through one descriptor opened without following a link
/// (the file may be a bind mount, which a rename could not replace).
OperationOutcome editHostsFile(const HelperHost& host, const std::function<QByteArray(const QByteArray&)>& edit)
{
    const QString logical = HostsFileBlockLines::hostsFile;
    const QByteArray path = QFile::encodeName(host.map(logical));
    const int fd = ::open(path.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return failed(logical + QStringLiteral(": ") + platform::systemErrorText(errno));
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return failed(logical + QStringLiteral(": ") + platform::systemErrorText(EINVAL));
    }
    QByteArray contents;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            return failed(logical + QStringLiteral(": ") + platform::systemErrorText(error));
        }
        if (n == 0)
            break;
        contents.append(buffer, n);
    }
    const QByteArray edited = edit(contents);
    int error = 0;
    if (edited != contents) {
        // Only the bytes from the first difference on are written again.
        qsizetype same = 0;
        while (same < edited.size() && same < contents.size() && edited[same] == contents[same])
            ++same;
        for (qsizetype at = same; at < edited.size() && error == 0;) {
            const ssize_t n = ::pwrite(fd, edited.constData() + at, size_t(edited.size() - at), off_t(at));
            if (n < 0 && errno != EINTR)
                error = errno;
            else if (n > 0)
                at += n;
        }
        if (error == 0 && ::ftruncate(fd, off_t(edited.size())) != 0)
            error = errno;
        if (error == 0 && ::fsync(fd) != 0)
            error = errno;
    }
    ::close(fd);
    if (error != 0)
        return failed(logical + QStringLiteral(": ") + platform::systemErrorText(error));
    return OperationOutcome::succeeded();
}

} // namespace

OperationOutcome blockHost(const HelperHost& host, const QString& entry)
{
    if (!isAcceptedEntry(entry))
        return refused(entry);
    return editHostsFile(host, [&](const QByteArray& contents) {
        return HostsFileBlockLines::withBlockLine(contents, entry);
    });
}

OperationOutcome unblockHost(const HelperHost& host, const QString& entry)
{
    if (!isAcceptedEntry(entry))
        return refused(entry);
    return editHostsFile(host, [&](const QByteArray& contents) {
        return HostsFileBlockLines::withoutBlockLines(contents, entry);
    });
}

OperationOutcome setBlockedAddresses(const HelperHost& host, const QString& addresses)
{
    const auto parsed = AddressBlockTable::parseRequest(addresses);
    if (!parsed)
        return refused(addresses);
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
