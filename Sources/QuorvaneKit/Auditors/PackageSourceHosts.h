#pragma once

#include "HostPaths.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace zelvix {

/// The servers this system's package manager takes its updates and security fixes from:
/// the host names of the URIs in APT's sources ("/etc/apt/sources.list", the one-line
/// ".list" files and the deb822 ".sources" files of "/etc/apt/sources.list.d"). A missing
/// file is normal and names nothing. Any thread.
namespace PackageSourceHosts {

inline const QString sourcesList = QStringLiteral("/etc/apt/sources.list");
inline const QString sourcesFolder = QStringLiteral("/etc/apt/sources.list.d");

/// Every host named, lower-cased.
QSet<QString> read(const platform::HostPaths& paths);

/// The hosts of one-line sources ("deb [options] URI suite components").
QStringList hostsOfOneLineSources(const QString& text);
/// The hosts of deb822 sources (the "URIs:" field of each enabled paragraph).
QStringList hostsOfDeb822Sources(const QString& text);

} // namespace PackageSourceHosts

} // namespace zelvix
