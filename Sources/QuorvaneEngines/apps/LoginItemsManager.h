#pragma once

#include "apps/LoginItemEntry.h"
#include "LoginItems.h"

#include <QString>

#include <vector>

namespace zelvix {

/// The current user's login items, read and changed through the session's login-item
/// facility (the autostart folders here). Stateless; blocking, so callers run it off the
/// main thread. A refusal is a `PrivilegedActionError` of kind `scriptFailed` whose text
/// says why in the interface language.
namespace LoginItemsManager {

/// The name a file is added under: its last path component without the extension.
QString nameForPath(const QString& path);
/// A refusal's text in the interface language.
QString refusalText(const platform::LoginItemsRefusal& refusal);

std::vector<LoginItemEntry> list(const platform::LoginItems& items = platform::LoginItems::system());
/// Adds the application or executable at `path` (a file-system path). `hidden` (start
/// without showing a window) has no autostart counterpart and changes nothing here.
void add(const QString& path, bool hidden, platform::LoginItems& items = platform::LoginItems::system());
/// Switches off the login item shown as `name`.
void remove(const QString& name, platform::LoginItems& items = platform::LoginItems::system());

} // namespace LoginItemsManager

} // namespace zelvix
