#pragma once

#include "HelperInstallLayout.h"

#include <QString>

namespace zelvix {

/// The administrator shell commands that install, re-install and remove the daemon.
///
/// Install: make the daemon's folder, then copy each file (executable, the socket and
/// service units, the polkit policy) to a temporary name beside its destination
/// without following links, keep it only when it is a regular file whose SHA-256 equals
/// the digest compiled into the application, give it to root with its mode and rename it
/// into place; give the application's executable to root, readable by root alone (0711,
/// which the daemon requires, see `HelperPeerCheck`); record the trusted application;
/// reload the service manager and enable and start the socket.
/// The steps are chained with "&&": the first failing one ends the command.
/// Re-install: stop and disable the units (quietly, whatever happens), then install.
/// Uninstall: stop and disable the units, then remove every installed file; each step runs
/// whatever the previous one did.
namespace HelperInstallCommands {

/// A path as one shell word: in single quotes, each single quote written as '\''.
QString quoted(const QString& path);

QString install(const QString& helperPath, const QString& plistPath, const HelperInstallLayout& layout);
QString reinstall(const QString& helperPath, const QString& plistPath, const HelperInstallLayout& layout);
QString uninstall(const HelperInstallLayout& layout);

/// Where polkit reads the daemon's actions from.
inline const QString policyPath = QStringLiteral("/usr/share/polkit-1/actions/com.zelvix.helper.policy");

/// The units and the policy travel in the bundle beside the property list.
QString embeddedSocketUnitPath(const QString& plistPath);
QString embeddedServiceUnitPath(const QString& plistPath);
QString embeddedPolicyPath(const QString& plistPath);

} // namespace HelperInstallCommands

} // namespace zelvix
