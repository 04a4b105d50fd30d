#include "HelperInstallCommands.h"

#include "HelperSystemLocations.h"

#include <QFileInfo>

namespace zelvix::HelperInstallCommands {
namespace {


// Defines v SOURCE DESTINATION DIGEST MODE: the verified copy of one file.
const QString prologue = QStringLiteral(
    "umask 022; v() { t=$(mktemp \"$2.XXXXXX\") && { cp -P -- \"$1\" \"$t\" && [ -f \"$t\" ] && [ ! -L "
    "\"$t\" ]"
    " && [ \"$(sha256sum < \"$t\" | cut -c1-64)\" = \"$3\" ] && chown root:root \"$t\" && chmod \"$4\" \"$t\""
    " && mv -f -T -- \"$t\" \"$2\" || { rm -f -- \"$t\"; false; }; }; }; ");

QString unitPath(const QString& name)
{
    return HelperSystemLocations::unitDirectory + QLatin1Char('/') + name;
}

QString recordFolder()
{
    return QFileInfo(HelperSystemLocations::trustedApplicationRecordPath).path();
}

QString verifiedCopy(const QString& source, const QString& destination, const QString& digest,
                     const char* mode)
{
    return QStringLiteral("v ") + quoted(source) + QLatin1Char(' ') + quoted(destination) + QLatin1Char(' ') +
           quoted(digest) + QLatin1Char(' ') + QLatin1String(mode);
}

QString stopUnits(const HelperInstallLayout& layout)
{
    return layout.systemctl + QStringLiteral(" disable --now ") +
           quoted(HelperSystemLocations::socketUnitName) + QLatin1Char(' ') +
           quoted(HelperSystemLocations::serviceUnitName) + QStringLiteral(" 2>/dev/null; ");
}

// The application as the daemon trusts it: root's, and readable by root alone, so that
// the kernel makes it not dumpable at exec, before any of its code runs.
QString layOutApplication(const HelperInstallLayout& layout)
{
    const QString executable = quoted(layout.map(layout.applicationExecutable));
    return QStringLiteral("[ -f ") + executable + QStringLiteral(" ] && [ ! -L ") + executable +
           QStringLiteral(" ] && chown root:root ") + executable + QStringLiteral(" && chmod 711 ") +
           executable;
}

// Writes the record atomically: a temporary file beside it, renamed into place.
QString recordTrustedApplication(const HelperInstallLayout& layout)
{
    const QString record = layout.map(HelperSystemLocations::trustedApplicationRecordPath);
    return QStringLiteral("t=$(mktemp ") + quoted(record + QStringLiteral(".XXXXXX")) +
           QStringLiteral(") && { printf '%s\\n' ") + quoted(layout.applicationExecutable) +
           QStringLiteral(" > \"$t\" && chmod 644 \"$t\" && mv -f -T -- \"$t\" ") + quoted(record) +
           QStringLiteral(" || { rm -f -- \"$t\"; false; }; }");
}

QString installSteps(const QString& helperPath, const QString& plistPath, const HelperInstallLayout& layout)
{
    const auto& digests = layout.digests;
    const auto makeFolder = [&](const QString& folder) {
        return QStringLiteral("mkdir -p ") + quoted(layout.map(folder));
    };
    const QString socketUnit = unitPath(HelperSystemLocations::socketUnitName);
    const QString serviceUnit = unitPath(HelperSystemLocations::serviceUnitName);
    // The property list stays in the bundle: on this system the socket unit stands for it.
    const QStringList pieces = {
        makeFolder(QFileInfo(HelperSystemLocations::helperExecutablePath).path()),
        verifiedCopy(helperPath, layout.map(HelperSystemLocations::helperExecutablePath),
                     digests.helperExecutable, "755"),
        makeFolder(HelperSystemLocations::unitDirectory),
        verifiedCopy(embeddedSocketUnitPath(plistPath), layout.map(socketUnit), digests.socketUnit, "644"),
        verifiedCopy(embeddedServiceUnitPath(plistPath), layout.map(serviceUnit), digests.serviceUnit, "644"),
        makeFolder(QFileInfo(policyPath).path()),
        verifiedCopy(embeddedPolicyPath(plistPath), layout.map(policyPath), digests.policy, "644"),
        layOutApplication(layout),
        makeFolder(recordFolder()),
        recordTrustedApplication(layout),
        layout.systemctl + QStringLiteral(" daemon-reload"),
        layout.systemctl + QStringLiteral(" enable --now ") + quoted(HelperSystemLocations::socketUnitName),
    };
    return pieces.join(QStringLiteral(" && "));
}

} // namespace

QString quoted(const QString& path)
{
    QString inner = path;
    inner.replace(QLatin1String("'"), QLatin1String("'\\''"));
    return QLatin1Char('\'') + inner + QLatin1Char('\'');
}

QString embeddedSocketUnitPath(const QString& plistPath)
{
    return QFileInfo(plistPath).path() + QLatin1Char('/') + HelperSystemLocations::socketUnitName;
}

QString embeddedServiceUnitPath(const QString& plistPath)
{
    return QFileInfo(plistPath).path() + QLatin1Char('/') + HelperSystemLocations::serviceUnitName;
}

QString embeddedPolicyPath(const QString& plistPath)
{
    return QFileInfo(plistPath).path() + QLatin1Char('/') + QFileInfo(policyPath).fileName();
}

QString install(const QString& helperPath, const QString& plistPath, const HelperInstallLayout& layout)
{
    return prologue + installSteps(helperPath, plistPath, layout);
}

QString reinstall(const QString& helperPath, const QString& plistPath, const HelperInstallLayout& layout)
{
    return prologue + stopUnits(layout) + installSteps(helperPath, plistPath, layout);
}

QString uninstall(const HelperInstallLayout& layout)
{
    QString command = stopUnits(layout);
    for (const QString& path : {HelperSystemLocations::helperExecutablePath,
                                unitPath(HelperSystemLocations::socketUnitName),
                                unitPath(HelperSystemLocations::serviceUnitName), policyPath})
        command += QStringLiteral("rm -f ") + quoted(layout.map(path)) + QStringLiteral("; ");
    // The last step's status is the command's: removing the record cannot fail, so a
    // service manager that is not running does not make the removal look failed.
    return command + layout.systemctl + QStringLiteral(" daemon-reload 2>/dev/null; rm -f ") +
           quoted(layout.map(HelperSystemLocations::trustedApplicationRecordPath));
}

} // namespace zelvix::HelperInstallCommands
