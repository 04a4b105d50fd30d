#include "TimeMachineExclusionManager.h"

#include "SystemToolCommand.h"

#include "FileTreeWalker.h"
#include "PathProbe.h"
#include "PlainText.h"
#include "ToolRunner.h"

namespace zelvix {

const std::vector<TimeMachineExclusionManager::CandidateRow>& TimeMachineExclusionManager::candidateTable()
{
    static const std::vector<CandidateRow> table = {
        {QStringLiteral("Xcode DerivedData"), QStringLiteral("Library/Developer/Xcode/DerivedData"),
         TimeMachineCategory::xcodeBuilds},
        {QStringLiteral("HuggingFace AI Cache"), QStringLiteral(".cache/huggingface"),
         TimeMachineCategory::aiModels},
        {QStringLiteral("Ollama Models"), QStringLiteral(".ollama/models"), TimeMachineCategory::llmModels},
        {QStringLiteral("LM Studio Models"), QStringLiteral(".cache/lm-studio"),
         TimeMachineCategory::llmModels},
        {QStringLiteral("Homebrew Cache"), QStringLiteral("Library/Caches/Homebrew"),
         TimeMachineCategory::homebrewPackages},
        {QStringLiteral("Gradle Cache"), QStringLiteral(".gradle/caches"), TimeMachineCategory::javaEnvironment},
        {QStringLiteral("CocoaPods Cache"), QStringLiteral("Library/Caches/CocoaPods"),
         TimeMachineCategory::iosDependencies},
        {QStringLiteral("npm Cache"), QStringLiteral(".npm"), TimeMachineCategory::nodePackages},
        {QStringLiteral("pnpm Store"), QStringLiteral(".pnpm-store"), TimeMachineCategory::nodePackages},
        {QStringLiteral("Yarn Cache"), QStringLiteral(".yarn/cache"), TimeMachineCategory::nodeDependencies},
        {QStringLiteral("Cargo Registry"), QStringLiteral(".cargo/registry"), TimeMachineCategory::rustPackages},
        {QStringLiteral("Symulatory iOS Cache"), QStringLiteral("Library/Developer/CoreSimulator/Caches"),
         TimeMachineCategory::appleSimulators},
    };
    return table;
}

TimeMachineExclusionManager::Environment TimeMachineExclusionManager::Environment::host()
{
    Environment env;
    env.runner = &platform::ToolRunner::system();
    return env;
}

TimeMachineExclusionManager& TimeMachineExclusionManager::shared()
{
    // Never destroyed: a Guard task on a pool thread may still be using it while the
    // process runs its exit handlers.
    static TimeMachineExclusionManager& manager = *new TimeMachineExclusionManager;
    return manager;
}

TimeMachineExclusionManager::TimeMachineExclusionManager() : TimeMachineExclusionManager(Environment::host())
{
}

TimeMachineExclusionManager::TimeMachineExclusionManager(Environment environment)
    : m_env(std::move(environment))
{
}

std::vector<TimeMachineCandidate> TimeMachineExclusionManager::scanCandidates() const
{
    const QString home = m_env.paths.homeDirectory();
    platform::WalkOptions walk;
    walk.skipHidden = true;
    walk.anchor = home;
    std::vector<TimeMachineCandidate> candidates;
    for (const CandidateRow& row : candidateTable()) {
        const QString path = m_env.paths.home(row.relativePath);
        if (!platform::PathProbe::exists(m_env.paths.map(path)))
            continue;
        const QUrl url = QUrl::fromLocalFile(path);
        const std::int64_t size = platform::FileTreeWalker::directorySize(m_env.paths.map(path), walk);
        candidates.emplace_back(row.name, path, url, size, row.category, isExcludedFromTimeMachine(url));
    }
    return candidates;
}

bool TimeMachineExclusionManager::queryOutputSaysExcluded(const QByteArray& output)
{
    const auto text = platform::PlainText::decodeUtf8Strictly(output);
    return text &&
           (text->contains(QLatin1String("[Excluded]")) || text->contains(QLatin1String("is excluded")));
}

bool TimeMachineExclusionManager::isExcludedFromTimeMachine(const QUrl& url) const
{
    const platform::ToolResult result = SystemToolCommand::run(
        *m_env.runner, m_env.paths, backupTool, {QStringLiteral("isexcluded"), url.toLocalFile()}, true);
    return result.launched && queryOutputSaysExcluded(result.standardOutput);
}

bool TimeMachineExclusionManager::excludeFromTimeMachine(const QUrl& url) const
{
    return SystemToolCommand::succeeds(*m_env.runner, m_env.paths, backupTool,
                                       {QStringLiteral("addexclusion"), url.toLocalFile()});
}

bool TimeMachineExclusionManager::removeExclusion(const QUrl& url) const
{
    return SystemToolCommand::succeeds(*m_env.runner, m_env.paths, backupTool,
                                       {QStringLiteral("removeexclusion"), url.toLocalFile()});
}

} // namespace zelvix
