#pragma once

#include "GuardPhrase.h"

namespace zelvix::GuardPhrases {

/// The Polish patterns of the auditors' verdicts, states and refusals (the kinds declared after
/// the name-resolution details); empty for any other kind.
QString auditorPattern(GuardPhraseKind kind);

} // namespace zelvix::GuardPhrases
