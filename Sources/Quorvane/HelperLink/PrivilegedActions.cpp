#include "PrivilegedActions.h"

#include "Text.h"

namespace zelvix::PrivilegedActions {

QString runAppleScript(const QString& source, ScriptHost& host)
{
    const ScriptOutcome outcome = host.execute(source);
    switch (outcome.status) {
    case ScriptOutcome::Status::notBuilt:
        throw PrivilegedActionError::scriptFailed(t(LocalizedKey::errorAuthScriptFailed));
    case ScriptOutcome::Status::failed:
        if (outcome.errorNumber == -1743)
            throw PrivilegedActionError::notAuthorized();
        if (outcome.errorNumber == -128)
            throw PrivilegedActionError::userCancelled();
        throw PrivilegedActionError::scriptFailed(outcome.errorMessage ? *outcome.errorMessage
                                                                       : t(LocalizedKey::errorAuthUnknown));
    case ScriptOutcome::Status::completed:
        break;
    }
    return outcome.result.value_or(QString());
}

QString runElevatedShellCommand(const QString& command, ScriptHost& host)
{
    return runAppleScript(elevatedShellScript(command), host);
}

QString escapeForAppleScript(const QString& command)
{
    QString escaped = command;
    escaped.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    escaped.replace(QLatin1String("\""), QLatin1String("\\\""));
    return escaped;
}

QString elevatedShellScript(const QString& command)
{
    return QStringLiteral("do shell script \"") + escapeForAppleScript(command) +
           QStringLiteral("\" with administrator privileges");
}

} // namespace zelvix::PrivilegedActions
