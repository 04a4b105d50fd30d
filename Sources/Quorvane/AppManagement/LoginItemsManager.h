#pragma once

#include "LoginItemEntry.h"

#include <QString>

#include <vector>

namespace zelvix {

class ScriptHost;

/// The current user's login items, read and added through scripts to System Events (the
/// host carries them out on the autostart folders). Stateless; blocking, so callers run it
/// off the main thread. Errors are the script runner's `PrivilegedActionError`, unchanged.
namespace LoginItemsManager {

/// The seven-line script that answers "name TAB path LF" per login item.
QString listScript();
/// The script that adds `path` named `name`; both escaped as script strings.
QString addScript(const QString& path, const QString& name, bool hidden);
/// The script that deletes the login item named `name`.
QString deleteScript(const QString& name);

/// The entries of a list script's answer: lines split at their first tab; lines without a
/// tab or with an empty name are dropped; nothing is trimmed.
std::vector<LoginItemEntry> parseList(const QString& answer);
/// The name a file is added under: its last path component without the extension.
QString nameForPath(const QString& path);

std::vector<LoginItemEntry> list(ScriptHost& host);
std::vector<LoginItemEntry> list();
/// Adds the application or executable at `path` (a file-system path).
void add(const QString& path, bool hidden, ScriptHost& host);
void add(const QString& path, bool hidden);

} // namespace LoginItemsManager

} // namespace zelvix
