#pragma once

#include "GuardPhrase.h"

namespace zelvix::GuardPhrases {

/// The Polish patterns of the auditors' verdicts, states and refusals (the kinds declared after
/// the name-resolution details); for any other kind, `namePattern`'s.
QString auditorPattern(GuardPhraseKind kind);

} // namespace zelvix::GuardPhrases
