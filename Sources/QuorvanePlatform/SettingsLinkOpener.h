#pragma once

#include <QUrl>

namespace zelvix::platform {

/// Opens a pane of the system settings by its link ("x-apple.systempreferences:..."). This
/// system has no such panes: a valid link is logged and nothing is opened. Any thread.
namespace SettingsLinkOpener {

/// False for an invalid link, and false when no pane was opened.
bool open(const QUrl& link);

} // namespace SettingsLinkOpener

} // namespace zelvix::platform
