#include "TCCPermissionManager.h"

#include "GuardPhrase.h"
#include "PlainText.h"
#include "SettingsLinkOpener.h"
#include "ToolRunner.h"

namespace zelvix {

namespace {

const GuardSentence missingIdentifier = GuardSentence::of(GuardPhraseKind::resetNoIdentifier);

} // namespace

TCCPermissionManager& TCCPermissionManager::shared()
{
    // Never destroyed: a Guard task on a pool thread may still be using it while the
    // process runs its exit handlers.
    static TCCPermissionManager& instance = *new TCCPermissionManager;
    return instance;
}

TCCPermissionManager::TCCPermissionManager()
    : TCCPermissionManager(platform::HostPaths::real(), platform::ToolRunner::system())
{
}

TCCPermissionManager::TCCPermissionManager(platform::HostPaths paths, platform::ToolRunner& runner)
    : m_paths(std::move(paths)), m_runner(&runner)
{
}

bool TCCPermissionManager::isUsableIdentifier(const QString& trimmedIdentifier)
{
    // The tool takes its arguments as options first: an identifier starting with "-" would
    // change what it does rather than name a program.
    return !trimmedIdentifier.isEmpty() && !trimmedIdentifier.startsWith(QLatin1Char('-'));
}

TCCPermissionManager::ToolRun TCCPermissionManager::runTccutil(const QStringList& arguments) const
{
    platform::ToolRequest request;
    request.executable = m_paths.map(tccutilPath);
    request.arguments = arguments;
    request.mergeOutput = true;
    const platform::ToolResult result = m_runner->run(request);
    ToolRun run;
    if (!result.launched) {
        run.output = result.launchError;
        return run;
    }
    run.exitCode = result.crashed ? result.terminationSignal : result.exitCode;
    run.output = platform::PlainText::decodeUtf8Strictly(result.standardOutput).value_or(QString()).trimmed();
    return run;
}

TCCPermissionManager::Outcome
TCCPermissionManager::resetPermission(TCCPermissionCategory service,
                                      const std::optional<QString>& clientIdentifier) const
{
    const QString name = TCCPermissionCategories::displayName(service);
    QStringList arguments{QStringLiteral("reset"), TCCPermissionCategories::tccutilServiceName(service)};
    if (clientIdentifier) {
        const QString trimmed = clientIdentifier->trimmed();
        if (!isUsableIdentifier(trimmed))
            return {false, missingIdentifier};
        arguments.append(trimmed);
    }
    const ToolRun run = runTccutil(arguments);
    if (run.exitCode == 0)
        return {true, clientIdentifier
                          ? GuardSentence::of(GuardPhraseKind::resetForProgram, {name, *clientIdentifier})
                          : GuardSentence::of(GuardPhraseKind::resetForAllPrograms, {name})};
    return {false, GuardSentence::of(GuardPhraseKind::resetFailed,
                                     {name, QString::number(run.exitCode), run.output})};
}

TCCPermissionManager::Outcome TCCPermissionManager::resetAllPermissions(const QString& clientIdentifier) const
{
    const QString trimmed = clientIdentifier.trimmed();
    if (!isUsableIdentifier(trimmed))
        return {false, missingIdentifier};
    const ToolRun run = runTccutil({QStringLiteral("reset"), QStringLiteral("All"), trimmed});
    if (run.exitCode == 0)
        return {true, GuardSentence::of(GuardPhraseKind::resetAllForApp, {trimmed})};
    return {false, GuardSentence::of(GuardPhraseKind::resetAllFailed, {trimmed, QString::number(run.exitCode)})};
}

bool TCCPermissionManager::openSystemSettings(TCCPermissionCategory service) const
{
    const auto link = TCCPermissionCategories::settingsURL(service);
    return link && platform::SettingsLinkOpener::open(*link);
}

bool TCCPermissionManager::openFullDiskAccessSettings() const
{
    return platform::SettingsLinkOpener::open(QUrl(fullDiskAccessLink));
}

} // namespace zelvix
