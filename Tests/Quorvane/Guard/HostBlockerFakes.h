#pragma once

#include "LinuxScriptHost.h"
#include "ScriptHost.h"
#include "ToolRunner.h"

#include <QStringList>

#include <mutex>

namespace zelvix::test {

/// Stands in for the administrator prompt: records each elevated command and answers the
/// set outcome, or, with `runCommands`, runs the command with the real `/bin/sh` (after
/// `prefix`, such as "unshare -n") without any elevation. Any thread.
class RecordingScriptHost final : public ScriptHost
{
public:
    ScriptOutcome answer = ScriptOutcome::completedWith(std::nullopt);
    bool runCommands = false;
    QStringList prefix;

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
        const QStringList shell{QStringLiteral("/bin/sh"), QStringLiteral("-c"), *command};
        const QStringList argv = prefix + shell;
        request.executable = argv.first();
        request.arguments = argv.mid(1);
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
