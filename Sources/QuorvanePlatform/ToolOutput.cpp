#include "ToolOutput.h"

#include "PlainText.h"

namespace zelvix::platform {

std::optional<QString> toolOutputText(ToolRunner& runner, const QString& executable,
                                      const QStringList& arguments)
{
    ToolRequest request;
    request.executable = executable;
    request.arguments = arguments;
    const ToolResult result = runner.run(request);
    if (!result.launched)
        return std::nullopt;
    return PlainText::decodeUtf8Strictly(result.standardOutput);
}

} // namespace zelvix::platform
