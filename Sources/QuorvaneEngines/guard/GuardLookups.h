#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace zelvix::GuardLookups {

/// The file-reputation service's web origin.
inline const QString defaultVirusTotalOrigin = QStringLiteral("https://www.virustotal.com");

/// The stored origin when it is an https origin (a host, maybe a port, nothing after it but
/// one "/"), without its trailing "/"; the service's own origin otherwise.
QString virusTotalOrigin(const std::optional<QString>& setting);

/// Exactly 64 hexadecimal digits, in either case: the only text that leaves the machine.
bool isSha256Digest(const QString& text);

/// The report page of `digest` under `origin` ("/gui/file/" and the digest); none when that
/// is no valid address.
std::optional<QUrl> virusTotalPage(const QString& origin, const QString& digest);

} // namespace zelvix::GuardLookups
