#include "LinuxScriptHost.h"

namespace zelvix {
namespace {

const QString scriptStart = QStringLiteral("do shell script \"");
const QString scriptEnd = QStringLiteral(" with administrator privileges");
const QString nonZeroStatusText = QStringLiteral("The command exited with a non-zero status.");

QString withoutFinalLineFeed(const QByteArray& bytes)
{
    QString text = QString::fromUtf8(bytes);
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

} // namespace

LinuxScriptHost::LinuxScriptHost(platform::ToolRunner& runner, QString pkexec)
    : m_runner(runner), m_pkexec(std::move(pkexec))
{
}

std::optional<QString> LinuxScriptHost::elevatedShellCommand(const QString& source)
{
    if (!source.startsWith(scriptStart))
        return std::nullopt;
    QString command;
    qsizetype i = scriptStart.size();
    for (;; ++i) {
        if (i >= source.size())
            return std::nullopt;
        const QChar c = source.at(i);
        if (c == QLatin1Char('"'))
            break;
        if (c != QLatin1Char('\\')) {
            command.append(c);
            continue;
        }
        if (++i >= source.size())
            return std::nullopt;
        switch (source.at(i).unicode()) {
        case '\\':
            command.append(QLatin1Char('\\'));
            break;
        case '"':
            command.append(QLatin1Char('"'));
            break;
        case 'n':
            command.append(QLatin1Char('\n'));
            break;
        case 'r':
            command.append(QLatin1Char('\r'));
            break;
        case 't':
            command.append(QLatin1Char('\t'));
            break;
        default:
            return std::nullopt;
        }
    }
    if (source.mid(i + 1).trimmed() != scriptEnd.trimmed() || !source.mid(i + 1).startsWith(QLatin1Char(' ')))
        return std::nullopt;
    return command;
}

platform::ToolRequest LinuxScriptHost::elevatedRequest(const QString& command) const
{
    platform::ToolRequest request;
    request.executable = m_pkexec;
    request.arguments = {
        QStringLiteral("/bin/sh"),
        QStringLiteral("-c"),
        QStringLiteral("printf '%s\\n' zelvix-elevated-shell-started >&2; exec /bin/sh -c \"$1\""),
        QStringLiteral("sh"),
        command,
    };
    // The administrator prompt stays open as long as the user needs.
    request.timeout = std::chrono::milliseconds(0);
    return request;
}

ScriptOutcome LinuxScriptHost::interpret(const platform::ToolResult& result)
{
    if (!result.launched)
        return ScriptOutcome::failedWith(1, result.launchError);
    const bool shellStarted = result.standardError.startsWith(startedMarker);
    const QByteArray errorOutput =
        shellStarted ? result.standardError.mid(startedMarker.size()) : result.standardError;
    const int status = result.crashed ? 128 + result.terminationSignal : result.exitCode;

    if (!shellStarted) {
        if (!result.crashed && result.exitCode == 126)
            return ScriptOutcome::failedWith(-128, QStringLiteral("User canceled."));
        if (!result.crashed && result.exitCode == 127)
            return ScriptOutcome::failedWith(ScriptOutcome::notAuthorisedError, withoutFinalLineFeed(errorOutput));
    }
    if (shellStarted && status == 0)
        return ScriptOutcome::completedWith(withoutFinalLineFeed(result.standardOutput));
    const QString message = withoutFinalLineFeed(errorOutput);
    return ScriptOutcome::failedWith(status == 0 ? 1 : status,
                                     message.isEmpty() ? nonZeroStatusText : message);
}

ScriptOutcome LinuxScriptHost::execute(const QString& source)
{
    const auto command = elevatedShellCommand(source);
    if (!command)
        return ScriptOutcome::notBuiltOutcome();
    return interpret(m_runner.run(elevatedRequest(*command)));
}

} // namespace zelvix
