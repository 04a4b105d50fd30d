#pragma once

#include <QByteArray>

#include <optional>

namespace zelvix::platform {

/// Switches an autostart entry off and on by its Hidden key, so the user's file keeps every
/// other byte: off rewrites the "[Desktop Entry]" group's Hidden key to "true" where the file
/// already has one (most auto-launch entries carry "Hidden=false"), else adds "Hidden=true"
/// after the group's header; on undoes exactly that (the added line out, a rewritten key back
/// to "false"). The session reads the last of duplicate keys, so the key that decides is
/// the one rewritten. Pure; any thread.
namespace AutostartHiddenLine {

/// The file switched off; absent when it has no "[Desktop Entry]" group to hold the key.
std::optional<QByteArray> added(const QByteArray& content);

/// The file switched on again: as it was before `added`, or with its deciding Hidden key
/// set to "false"; absent when the group's Hidden key does not read "true".
std::optional<QByteArray> removed(const QByteArray& content);

} // namespace AutostartHiddenLine

} // namespace zelvix::platform
