#include "linux/LinuxDesktopIndexerReader.h"

#include "PlainText.h"
#include "ToolRunner.h"

#include <QStandardPaths>

#include <array>
#include <chrono>

namespace zelvix::platform {
namespace {

struct IndexerTool
{
    DesktopIndexerKind kind;
    const char* program;
};

// In the order they are looked for: a desktop runs one of them.
constexpr std::array<IndexerTool, 2> kTools{{
    {DesktopIndexerKind::tracker, "tracker3"},
    {DesktopIndexerKind::baloo, "balooctl"},
}};

// A status answers at once; one that hangs (a stuck bus) says nothing.
constexpr std::chrono::seconds kStatusTimeout{10};

} // namespace

DesktopIndexerReader& DesktopIndexerReader::system()
{
    static LinuxDesktopIndexerReader* reader = new LinuxDesktopIndexerReader(
        LinuxDesktopIndexerReader::searchPathOf(qgetenv("PATH")), ToolRunner::system());
    return *reader;
}

LinuxDesktopIndexerReader::LinuxDesktopIndexerReader(QStringList searchPath, ToolRunner& runner)
    : m_searchPath(std::move(searchPath)), m_runner(runner)
{
}

QStringList LinuxDesktopIndexerReader::searchPathOf(const QByteArray& pathVariable)
{
    QStringList folders;
    for (const QByteArray& entry : pathVariable.split(':'))
        if (!entry.isEmpty())
            folders.append(QString::fromLocal8Bit(entry));
    return folders;
}

DesktopIndexingState LinuxDesktopIndexerReader::stateOf(DesktopIndexerKind kind, const QString& statusText,
                                                         bool exitedCleanly)
{
    const QString lowered = statusText.toLower();
    switch (kind) {
    case DesktopIndexerKind::baloo:
        // "Baloo is currently disabled", "Baloo File Indexer is not running", "… is running",
        // with "Indexer state: Suspended" when the user suspended it.
        if (lowered.contains(QLatin1String("disabled")) || lowered.contains(QLatin1String("not running")) ||
            lowered.contains(QLatin1String("suspended")))
            return DesktopIndexingState::paused;
        if (lowered.contains(QLatin1String("is running")))
            return DesktopIndexingState::active;
        return DesktopIndexingState::unreadable;
    case DesktopIndexerKind::tracker:
        // The miners answer with what they hold and whether they index; a paused miner says so.
        if (!exitedCleanly || lowered.isEmpty())
            return DesktopIndexingState::unreadable;
        if (lowered.contains(QLatin1String("paused")))
            return DesktopIndexingState::paused;
        return DesktopIndexingState::active;
    }
    return DesktopIndexingState::unreadable;
}

std::optional<DesktopIndexerStatus> LinuxDesktopIndexerReader::read()
{
    if (m_searchPath.isEmpty())
        return std::nullopt;
    for (const IndexerTool& tool : kTools) {
        const QString executable = QStandardPaths::findExecutable(QString::fromLatin1(tool.program), m_searchPath);
        if (executable.isEmpty())
            continue;
        ToolRequest request;
        request.executable = executable;
        request.arguments = {QStringLiteral("status")};
        request.timeout = kStatusTimeout;
        request.mergeOutput = true;
        const ToolResult result = m_runner.run(request);
        DesktopIndexerStatus status;
        status.kind = tool.kind;
        if (result.launched)
            status.statusText = PlainText::decodeUtf8Strictly(result.standardOutput).value_or(QString()).trimmed();
        status.state = result.launched ? stateOf(tool.kind, status.statusText, result.succeeded())
                                       : DesktopIndexingState::unreadable;
        return status;
    }
    return std::nullopt;
}

} // namespace zelvix::platform
