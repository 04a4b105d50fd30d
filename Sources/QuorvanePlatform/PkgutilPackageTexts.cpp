#include "PkgutilPackageTexts.h"

namespace zelvix::platform {

PkgutilPackageTexts::PkgutilPackageTexts(ToolRunner& runner, QString executable,
                                         std::chrono::milliseconds timeout)
    : m_runner(runner), m_executable(std::move(executable)), m_timeout(timeout)
{
}

QString PkgutilPackageTexts::signatureText(const QString& packagePath) const
{
    return runProcess({QStringLiteral("--check-signature"), packagePath});
}

QString PkgutilPackageTexts::payloadText(const QString& packagePath) const
{
    return runProcess({QStringLiteral("--payload-files"), packagePath});
}

QString PkgutilPackageTexts::runProcess(const QStringList& arguments) const
{
    ToolRequest request;
    request.executable = m_executable;
    request.arguments = arguments;
    request.timeout = m_timeout;
    const ToolResult result = m_runner.run(request);
    if (!result.launched || !result.standardOutput.isValidUtf8())
        return {};
    return QString::fromUtf8(result.standardOutput).trimmed();
}

} // namespace zelvix::platform
