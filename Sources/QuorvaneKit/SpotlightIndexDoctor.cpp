#include "SpotlightIndexDoctor.h"

#include "SystemToolCommand.h"

#include "DesktopIndexer.h"
#include "FileRemover.h"
#include "FileTreeWalker.h"
#include "PlainText.h"
#include "ToolRunner.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <cerrno>
#include <sys/stat.h>
#include <thread>

namespace zelvix {
namespace {

const QString kLaunchErrorPrefix = QStringLiteral("Błąd wykonania mdutil: ");
const QString kUnknownStatus = QStringLiteral("Nieznany status mdutil");
constexpr int kMostIndexingProcessesWhenHealthy = 5;

// Any character that ends a line: line feed, vertical tab, form feed, carriage return, next
// line, and the Unicode line and paragraph separators.
const QRegularExpression& lineBreaks()
{
    static const QRegularExpression expression(
        QStringLiteral("[\\x{000A}-\\x{000D}\\x{0085}\\x{2028}\\x{2029}]"));
    return expression;
}

bool entryExists(const QString& path)
{
    struct stat st
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

} // namespace

SpotlightIndexDoctor::Environment SpotlightIndexDoctor::Environment::host()
{
    Environment env;
    env.runner = &platform::ToolRunner::system();
    env.sleep = [](std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); };
    env.indexers = &platform::DesktopIndexerReader::system();
    return env;
}

SpotlightIndexDoctor& SpotlightIndexDoctor::shared()
{
    // Never destroyed: a Guard task on a pool thread may still be using it while the
    // process runs its exit handlers.
    static SpotlightIndexDoctor& doctor = *new SpotlightIndexDoctor;
    return doctor;
}

SpotlightIndexDoctor::SpotlightIndexDoctor() : SpotlightIndexDoctor(Environment::host()) {}

SpotlightIndexDoctor::SpotlightIndexDoctor(Environment environment) : m_env(std::move(environment)) {}

bool SpotlightIndexDoctor::statusSaysIndexingEnabled(const QString& statusText)
{
    const QString lowered = statusText.toLower();
    return lowered.contains(QLatin1String("indexing enabled")) ||
           lowered.contains(QStringLiteral("indeksowanie włączone"));
}

QStringList SpotlightIndexDoctor::indexingProcessNames(const QByteArray& processListOutput)
{
    const auto text = platform::PlainText::decodeUtf8Strictly(processListOutput);
    if (!text)
        return {};
    QStringList names;
    for (const QString& line : text->split(lineBreaks())) {
        const QString lowered = line.toLower();
        if (!lowered.contains(QLatin1String("mds")) && !lowered.contains(QLatin1String("mdworker")))
            continue;
        names.append(line.mid(line.lastIndexOf(QLatin1Char('/')) + 1));
    }
    return names;
}

SpotlightStatusReport SpotlightIndexDoctor::checkStatus(const QString& volumePath) const
{
    const platform::ToolResult result = SystemToolCommand::run(*m_env.runner, m_env.paths, indexTool,
                                                               {QStringLiteral("-s"), volumePath}, true);
    QString text;
    if (result.launched)
        text = platform::PlainText::decodeUtf8Strictly(result.standardOutput).value_or(QString()).trimmed();
    else
        text = kLaunchErrorPrefix + result.launchError;

    SpotlightStatusReport report;
    report.isIndexingEnabled = statusSaysIndexingEnabled(text);
    report.activeIndexingProcesses = findRunningSpotlightProcesses();
    report.statusMessage = text.isEmpty() ? kUnknownStatus : text;
    if (!result.launched)
        report.launchError = result.launchError;
    report.isStatusUnreadable = result.launched && text.isEmpty();
    report.isStuckInLoop = report.activeIndexingProcesses.size() > kMostIndexingProcessesWhenHealthy;
    report.volumePath = volumePath;
    report.isToolAvailable = result.launched || entryExists(m_env.paths.map(indexTool));
    if (!report.isToolAvailable && m_env.indexers)
        report.desktopIndexer = m_env.indexers->read();
    return report;
}

QStringList SpotlightIndexDoctor::findRunningSpotlightProcesses() const
{
    const platform::ToolResult result =
        SystemToolCommand::run(*m_env.runner, m_env.paths, processListTool,
                               {QStringLiteral("-ax"), QStringLiteral("-o"), QStringLiteral("comm")});
    if (!result.launched)
        return {};
    return indexingProcessNames(result.standardOutput);
}

SpotlightCommandOutcome SpotlightIndexDoctor::rebuildSpotlightIndexOutcome(const QString& volumePath) const
{
    const platform::ToolResult result =
        SystemToolCommand::run(*m_env.runner, m_env.paths, indexTool, {QStringLiteral("-E"), volumePath});
    SpotlightCommandOutcome outcome;
    outcome.succeeded = result.succeeded();
    outcome.toolStarted = result.launched;
    if (!result.launched)
        outcome.launchError = result.launchError;
    return outcome;
}

bool SpotlightIndexDoctor::rebuildSpotlightIndex(const QString& volumePath) const
{
    return rebuildSpotlightIndexOutcome(volumePath).succeeded;
}

bool SpotlightIndexDoctor::restartSpotlightService(const QString& volumePath) const
{
    SystemToolCommand::run(*m_env.runner, m_env.paths, indexTool,
                           {QStringLiteral("-i"), QStringLiteral("off"), volumePath});
    m_env.sleep(restartPause);
    return SystemToolCommand::succeeds(*m_env.runner, m_env.paths, indexTool,
                                       {QStringLiteral("-i"), QStringLiteral("on"), volumePath});
}

std::uint64_t SpotlightIndexDoctor::checkIndexSize(const QString& volumePath) const
{
    const QString volume = m_env.paths.map(QDir::cleanPath(volumePath));
    const QString home = m_env.paths.homeDirectory();
    platform::WalkOptions volumeWalk;
    volumeWalk.anchor = volume;
    platform::WalkOptions homeWalk;
    homeWalk.anchor = home;
    const std::int64_t total =
        platform::FileTreeWalker::directorySize(QDir::cleanPath(volume + QStringLiteral("/.Spotlight-V100")),
                                                volumeWalk) +
        platform::FileTreeWalker::directorySize(
            m_env.paths.home(QStringLiteral("Library/Metadata/CoreSpotlight")), homeWalk);
    return std::uint64_t(total);
}

QString SpotlightIndexDoctor::markerPath(const QString& folderPath) const
{
    return m_env.paths.map(QDir::cleanPath(folderPath + QLatin1Char('/') + exclusionMarkerName));
}

bool SpotlightIndexDoctor::excludePathFromSpotlight(const QString& folderPath) const
{
    const QString marker = markerPath(folderPath);
    if (entryExists(marker))
        return true;
    QSaveFile file(marker);
    return file.open(QIODevice::WriteOnly) && file.commit();
}

bool SpotlightIndexDoctor::removeExclusionFromSpotlight(const QString& folderPath) const
{
    const QString marker = markerPath(folderPath);
    if (!entryExists(marker))
        return true;
    const QString folder = m_env.paths.map(QDir::cleanPath(folderPath));
    return platform::FileRemover::remove(marker, folder).removed;
}

bool SpotlightIndexDoctor::isPathExcludedFromSpotlight(const QString& folderPath) const
{
    return entryExists(markerPath(folderPath));
}

} // namespace zelvix
