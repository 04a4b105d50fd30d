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
    request.standardInput = HelperRequest{1, method, arguments, HelperWire::currentRevision}.encode() + '\n';
    // The system may show its password dialog meanwhile; nobody answering it for this long
    // ends the wait.
    request.timeout = std::chrono::minutes(10);
    platform::ToolResult result = m_runner.run(request);
    // A daemon installed by an earlier release takes no request that states a form of the
    // answers: it ends unanswered, having done nothing, and is asked again in the first form.
    if (result.launched && !result.crashed && result.exitCode == noRequestStatus && !answerIn(result)) {
        request.standardInput = HelperRequest{1, method, arguments}.encode() + '\n';
        result = m_runner.run(request);
    }
    return interpret(result, m_launch.daemon);
}

std::optional<HelperResponse> HelperOneShotRun::answerIn(const platform::ToolResult& result)
{
    const auto response = HelperResponse::decode(result.standardOutput.trimmed());
    if (!response || response->id != 1 || response->version)
        return std::nullopt;
    return response;
}

PrivilegedOperations::Outcome HelperOneShotRun::interpret(const platform::ToolResult& result, const QString& daemon)
{
    if (!result.launched)
        return Outcome::failed(result.launchError);
    if (const auto response = answerIn(result)) {
        if (response->success)
            return Outcome::done();
        // Shown as the daemon's answers through the service are: in the interface language.
        return Outcome::failed(
            HelperClientError::answered(*response, t("errorToolFailed"_key, daemon)).description());
    }
    // No answer: pkexec itself ended the run before the daemon could answer.
    if (result.exitCode == dismissedStatus)
        return {Outcome::Status::cancelled, std::nullopt};
    if (result.exitCode == notAuthorizedStatus)
        return {Outcome::Status::notAuthorized,
                HelperClientError::operationFailed(GuardSentence::of(GuardPhraseKind::helperNotAuthorized))
                    .description()};
    const QString error = QString::fromUtf8(result.standardError).trimmed();
    return Outcome::failed(error.isEmpty() ? t("errorToolFailed"_key, daemon) : error);
}

} // namespace zelvix
