#pragma once

#include <QString>

namespace zelvix {

/// Process names the security auditors and sentinels share.
namespace GuardProcessNames {

/// The Zoom meeting client's process name, as the process list shows it.
inline const QString meetingClient = QStringLiteral("zoom.us");

} // namespace GuardProcessNames

} // namespace zelvix
