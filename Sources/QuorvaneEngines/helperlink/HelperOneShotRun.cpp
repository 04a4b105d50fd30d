#include "helperlink/HelperOneShotRun.h"

#include "GuardPhrase.h"
#include "HelperActions.h"
#include "helperlink/HelperClientError.h"
#include "HelperRequest.h"
#include "HelperResponse.h"
#include "HelperSystemLocations.h"
#include "HelperWire.h"
#include "texts/Text.h"

#include <QFileInfo>

namespace zelvix {

HelperOneShotRun::Launch HelperOneShotRun::Launch::installed()
{
    Launch launch;
    launch.leadingArguments = {HelperSystemLocations::helperExecutablePath};
    launch.daemon = HelperSystemLocations::helperExecutablePath;
    return launch;
}

HelperOneShotRun::HelperOneShotRun(platform::ToolRunner& runner, Launch launch)
    : m_runner(runner), m_launch(std::move(launch))
{
}

PrivilegedOperations::Outcome HelperOneShotRun::perform(HelperProtocol::Method method, const QStringList& arguments)
{
    const auto action = HelperActions::forMethod(method);
    const QFileInfo daemon(m_launch.daemon);
    if (!action || !daemon.isFile() || !daemon.isExecutable())
        return Outcome::failed(HelperClientError::notInstalled().description());
    platform::ToolRequest request;
    request.executable = m_launch.program;
    request.arguments = m_launch.leadingArguments + QStringList{*action} + m_launch.trailingArguments;
    request.standardInput = HelperRequest{1, method, arguments}.encode() + '\n';
    // The system may show its password dialog meanwhile; nobody answering it for this long
    // ends the wait.
    request.timeout = std::chrono::minutes(10);
    return interpret(m_runner.run(request), m_launch.daemon);
}

PrivilegedOperations::Outcome HelperOneShotRun::interpret(const platform::ToolResult& result, const QString& daemon)
{
    if (!result.launched)
        return Outcome::failed(result.launchError);
    QByteArray answer = result.standardOutput.trimmed();
    if (const auto response = HelperResponse::decode(answer); response && response->id == 1 && !response->version) {
        if (response->success)
            return Outcome::done();
        // Shown as the daemon's answers through the service are: in the interface language.
        return Outcome::failed(response->text ? HelperClientError::answered(*response->text).description()
                                              : t(LocalizedKey::errorToolFailed, daemon));
    }
    // No answer: pkexec itself ended the run before the daemon could answer.
    if (result.exitCode == dismissedStatus)
        return {Outcome::Status::cancelled, std::nullopt};
    if (result.exitCode == notAuthorizedStatus)
        return {Outcome::Status::notAuthorized,
                HelperClientError::operationFailed(GuardSentence::of(GuardPhraseKind::helperNotAuthorized))
                    .description()};
    const QString error = QString::fromUtf8(result.standardError).trimmed();
    return Outcome::failed(error.isEmpty() ? t(LocalizedKey::errorToolFailed, daemon) : error);
}

} // namespace zelvix
