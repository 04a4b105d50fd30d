#pragma once

#include "LinuxScriptHost.h"
#include "ScriptHost.h"
#include "ToolRunner.h"

#include <QStringList>

#include <mutex>

namespace zelvix::test {

/// Stands in for the administrator prompt: records each elevated command and answers the
/// set outcome, or, with `runCommands`, runs the command with the real `/bin/sh` without any
/// elevation. Any thread.
class RecordingScriptHost final : public ScriptHost
{
public:
    ScriptOutcome answer = ScriptOutcome::completedWith(std::nullopt);
    bool runCommands = false;

    ScriptOutcome execute(const QString& source) override
    {
        const std::optional<QString> command = LinuxScriptHost::elevatedShellCommand(source);
        {
            std::lock_guard lock(m_mutex);
            m_commands.append(command.value_or(QStringLiteral("<not an elevated script>")));
        }
        if (!command)
            return ScriptOutcome::notBuiltOutcome();
        if (!runCommands)
            return answer;
        platform::ToolRequest request;
        request.executable = QStringLiteral("/bin/sh");
        request.arguments = {QStringLiteral("-c"), *command};
        const platform::ToolResult result = platform::ToolRunner::system().run(request);
        if (!result.succeeded())
            return ScriptOutcome::failedWith(result.exitCode, QString::fromUtf8(result.standardError));
        QString output = QString::fromUtf8(result.standardOutput);
        if (output.endsWith(QLatin1Char('\n')))
            output.chop(1);
        return ScriptOutcome::completedWith(output);
    }

    QStringList commands() const
    {
        std::lock_guard lock(m_mutex);
        return m_commands;
    }

private:
    mutable std::mutex m_mutex;
    QStringList m_commands;
};

} // namespace zelvix::test
