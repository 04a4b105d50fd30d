#pragma once

#include "GuardPhrase.h"

namespace zelvix::GuardPhrases {

/// The Polish descriptions the signature engine gives its known threats and rules; empty for
/// any other kind.
QString signaturePattern(GuardPhraseKind kind);

} // namespace zelvix::GuardPhrases
