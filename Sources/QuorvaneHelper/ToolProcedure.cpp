#include "ToolProcedure.h"

#include <QStringDecoder>

namespace zelvix {

std::optional<QString> decodeStrictUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

OperationOutcome runTool(platform::ToolRunner& runner, const QString& executable,
                         const QStringList& arguments)
{
    platform::ToolRequest request;
    request.executable = executable;
    request.arguments = arguments;
    request.mergeOutput = true;
    request.timeout = toolTimeLimit;
    const platform::ToolResult result = runner.run(request);
    if (!result.launched)
        return OperationOutcome::failed(result.launchError);
    if (!result.crashed && result.exitCode == 0)
        return OperationOutcome::succeeded();
    return OperationOutcome::failed(decodeStrictUtf8(result.standardOutput));
}

} // namespace zelvix
