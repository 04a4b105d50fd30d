#pragma once

#include <QString>

#include <optional>

namespace zelvix {

/// What the privacy hub says of processes and sockets this run could not look at: other
/// users' are "not examined", never shown as clean.
namespace GuardVisibilityPresenter {

/// The note above a process, socket or library section when other users' processes
/// cannot be read ("Other users' processes and sockets: not examined"); none otherwise.
std::optional<QString> otherUsersNote(bool seesEveryUser);
/// A process card's path line without a path: "(brak ścieżki)" when every user's programs
/// can be read (a process that ended), else "not examined".
QString missingPathText(bool seesEveryUser);

} // namespace GuardVisibilityPresenter

} // namespace zelvix
