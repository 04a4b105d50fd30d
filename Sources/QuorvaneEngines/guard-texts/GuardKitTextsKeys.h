#pragma once

#include "GuardPhrase.h"
#include "texts/LocalizedKey.h"

namespace zelvix::GuardKitTexts {

/// The text-table key that words `kind` in the interface language: "guardPhrase" and the
/// kind's name.
LocalizedKey keyOf(GuardPhraseKind kind);
/// `keyOf` for the kinds declared after the loaded libraries' names (startup entries' names,
/// signature descriptions, the helper daemon's refusals).
LocalizedKey laterKeyOf(GuardPhraseKind kind);

} // namespace zelvix::GuardKitTexts
