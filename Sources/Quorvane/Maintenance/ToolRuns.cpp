/*
 * Runs tools through the environment's runner in two ways: strict turns a failed launch or an
 * unsuccessful run into an exception, while quiet only tells whether the tool launched.
 */
#include "ToolRuns.h"

#include "MaintenanceActionError.h"
#include "ProcessStartError.h"

#include "Utf8.h"

namespace zelvix::ToolRuns {

std::optional<QString> decodeUtf8(const QByteArray& bytes)
{
    return platform::Utf8::decodeStrictly(bytes);
}

void strict(const MaintenanceEnvironment& env, const QString& tool, const QStringList& arguments,
            const QString& fixedText)
{
    platform::ToolRequest request;
    request.executable = env.systemPath(tool);
    request.arguments = arguments;
    request.mergeOutput = true;
    const platform::ToolResult result = env.runner->run(request);
    // Tested first, since a tool that never launched has a system reason to report rather than
    // output of its own.
    if (!result.launched)
        throw ProcessStartError(tool, result.launchError);
    if (result.succeeded())
        return;
    // The joined bytes are decoded as a whole; if they are not valid UTF-8, the fixed text is used
    // instead.
    const QByteArray output = result.standardOutput + result.standardError;
    throw MaintenanceActionError::commandFailed(decodeUtf8(output).value_or(fixedText));
}

bool quiet(const MaintenanceEnvironment& env, const QString& tool, const QStringList& arguments,
           std::chrono::milliseconds timeout)
{
    platform::ToolRequest request;
    request.executable = env.systemPath(tool);
    request.arguments = arguments;
    request.timeout = timeout;
    // A tool that launched and then failed still gives true.
    return env.runner->run(request).launched;
}

} // namespace zelvix::ToolRuns
