/*
 * Runs a mapped tool path through the environment's runner and reduces the outcome to what callers
 * need. `strict` returns only on success and otherwise throws, while `quiet` tells just whether
 * the tool was launched.
 */
#include "maintenance/ToolRuns.h"

#include "maintenance/MaintenanceActionError.h"
#include "PlainText.h"
#include "maintenance/ProcessStartError.h"

namespace zelvix::ToolRuns {

std::optional<QString> decodeUtf8(const QByteArray& bytes)
{
    return platform::PlainText::decodeUtf8Strictly(bytes);
}

void strict(const MaintenanceEnvironment& env, const QString& tool, const QStringList& arguments,
            const QString& fixedText)
{
    platform::ToolRequest request;
    request.executable = env.systemPath(tool);
    request.arguments = arguments;
    request.mergeOutput = true;
    const platform::ToolResult result = env.runner->run(request);
    // Existence is checked only after a failed launch, to choose the error: a missing tool is not
    // available, while one that is present keeps its launch reason or time-out in
    // `ProcessStartError`.
    if (!result.launched) {
        // A macOS tool this system does not have: the command is not available here, which is
        // no failure of it.
        if (!env.exists(env.systemPath(tool)))
            throw MaintenanceActionError::notAvailable();
        throw ProcessStartError(tool, result);
    }
    if (result.succeeded())
        return;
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
    return env.runner->run(request).launched;
}

} // namespace zelvix::ToolRuns
