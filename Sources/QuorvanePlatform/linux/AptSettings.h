#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace zelvix::platform::AptSettings {

/// The value APT's configuration gives `name` ("APT::Periodic::Unattended-Upgrade") after
/// reading `files` in order, the later assignment winning. Reads both the flat form
/// (`APT::Periodic::Unattended-Upgrade "1";`) and nested scopes (`APT { Periodic { ... }; };`),
/// with //, # and /* */ comments. Names compare without regard to case, as APT's do.
std::optional<QString> value(const QList<QByteArray>& files, const QString& name);

/// Whether APT reads a file of this name from a parts folder such as apt.conf.d: letters,
/// digits, "_", "-" and "." only, and none of the backup endings it passes over.
bool readsPartNamed(const QString& fileName);

} // namespace zelvix::platform::AptSettings
