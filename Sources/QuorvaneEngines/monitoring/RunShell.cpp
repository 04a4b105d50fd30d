/*
 * Wraps a tool run into a single optional text, so that callers need not tell a failed run from
 * undecodable output.
 */
#include "monitoring/RunShell.h"

#include "PlainText.h"
#include "ToolRunner.h"

#include <chrono>

namespace zelvix {

std::optional<QString> decodeUtf8Strictly(const QByteArray& bytes)
{
    return platform::PlainText::decodeUtf8Strictly(bytes);
}

std::optional<QString> runShell(platform::ToolRunner& runner, const QString& executable,
                                const QStringList& arguments, double timeoutSeconds)
{
    platform::ToolRequest request;
    request.executable = executable;
    request.arguments = arguments;
    // Fractions of a millisecond are cut off: 1.5 s becomes 1500 ms, but 0.0004 s becomes 0.
    request.timeout =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::duration<double>(timeoutSeconds));
    const platform::ToolResult result = runner.run(request);
    // Output already written before a time-out is dropped.
    if (!result.succeeded() || result.timedOut)
        return std::nullopt;
    return decodeUtf8Strictly(result.standardOutput);
}

} // namespace zelvix
