#include "PostureProbe.h"

#include "PlainText.h"
#include "ToolRunner.h"

namespace zelvix::PostureProbe {

Output run(platform::ToolRunner& runner, const QString& executable, const QStringList& arguments,
           bool mergeStandardError)
{
    platform::ToolRequest request;
    request.executable = executable;
    request.arguments = arguments;
    request.mergeOutput = mergeStandardError;
    const platform::ToolResult result = runner.run(request);
    Output output;
    output.ran = result.launched && !result.timedOut;
    output.present = result.launched || result.timedOut;
    if (output.ran)
        output.text =
            platform::PlainText::decodeUtf8Strictly(result.standardOutput).value_or(QString()).trimmed();
    return output;
}

} // namespace zelvix::PostureProbe
