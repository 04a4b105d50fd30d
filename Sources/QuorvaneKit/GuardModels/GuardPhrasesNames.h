#pragma once

#include "GuardPhrase.h"

namespace zelvix::GuardPhrases {

/// The Polish patterns of the startup entries' names, the scanner's own reasons and the helper
/// daemon's refusals; for any other kind, `signaturePattern`'s.
QString namePattern(GuardPhraseKind kind);

} // namespace zelvix::GuardPhrases
