#pragma once

#include "GuardPhrase.h"

#include <QString>

#include <optional>

namespace zelvix::GuardPhrases {

/// The kind's case name ("titleSuspiciousProcess"), as records store it.
QString kindName(GuardPhraseKind kind);
/// The kind of that exact case name; nothing for another text.
std::optional<GuardPhraseKind> kindNamed(const QString& name);

} // namespace zelvix::GuardPhrases
