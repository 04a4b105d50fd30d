#include "HelperDaemonOptions.h"

#include "HelperSystemLocations.h"
#include "HelperOneShot.h"
#include "HelperProtocol.h"
#include "SecurePath.h"

#include <QFile>

#include <cstdlib>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvix {

HelperDaemonOptions::Environment HelperDaemonOptions::currentEnvironment()
{
    Environment environment;
    environment.secureExecution = ::getauxval(AT_SECURE) != 0;
    environment.socketFromServiceManager = std::getenv("LISTEN_FDS") != nullptr;
    environment.runsAsRoot = ::geteuid() == 0;
    struct stat running;
    struct stat installed;
    environment.runsFromInstalledPath =
        ::stat("/proc/self/exe", &running) == 0 &&
        ::stat(QFile::encodeName(HelperSystemLocations::helperExecutablePath).constData(), &installed) == 0 &&
        running.st_dev == installed.st_dev && running.st_ino == installed.st_ino;
    return environment;
}

std::optional<HelperDaemonOptions> HelperDaemonOptions::parse(const QStringList& arguments,
                                                              const Environment& environment, QString* error)
{
    const auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return std::nullopt;
    };
    HelperDaemonOptions options;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--version")) {
            options.printVersion = true;
        } else if (options.oneShotAction.isEmpty() && !options.installOperation &&
                   HelperOneShot::isAction(argument)) {
            options.oneShotAction = argument;
        } else if (options.oneShotAction.isEmpty() && !options.installOperation &&
                   HelperInstallation::operationFor(argument)) {
            options.installOperation = HelperInstallation::operationFor(argument);
        } else if (argument == QLatin1String("--no-peer-pidfd")) {
            options.usePinnedProcessHandles = false;
        } else if (argument == QLatin1String("--request-time-limit")) {
            bool ok = false;
            const qint64 milliseconds = i + 1 < arguments.size() ? arguments[i + 1].toLongLong(&ok) : 0;
            if (!ok || milliseconds <= 0)
                return fail(argument + QStringLiteral(" needs a number of milliseconds"));
            options.requestTimeLimit = std::chrono::milliseconds(milliseconds);
            ++i;
        } else if (argument == QLatin1String("--socket") || argument == QLatin1String("--root")) {
            if (i + 1 >= arguments.size() || !arguments[i + 1].startsWith(QLatin1Char('/')))
                return fail(argument + QStringLiteral(" needs an absolute path"));
            (argument == QLatin1String("--socket") ? options.socketPath : options.root) = arguments[++i];
        } else {
            return fail(QStringLiteral("unknown argument: ") + argument);
        }
    }
    if ((!options.oneShotAction.isEmpty() || options.installOperation) && !options.socketPath.isEmpty())
        return fail(QStringLiteral("the one-shot mode serves no socket"));
    if (!options.isTestMode())
        return options;

    if (environment.secureExecution)
        return fail(QStringLiteral("test options are refused in a set-id or privileged execution"));
    if (environment.socketFromServiceManager)
        return fail(QStringLiteral("test options are refused under the service manager"));
    if (environment.runsAsRoot && environment.runsFromInstalledPath)
        return fail(QStringLiteral("test options are refused for the installed daemon"));
    if (options.root != QLatin1String("/")) {
        QString reason;
        if (!platform::SecurePath::isTrusted(options.root, true, &reason))
            return fail(QStringLiteral("the test root is not trusted: ") + reason);
    }
    return options;
}

} // namespace zelvix
