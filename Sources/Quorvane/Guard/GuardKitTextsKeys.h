#pragma once

#include "GuardPhrase.h"
#include "LocalizedKey.h"

namespace zelvix::GuardKitTexts {

/// The text-table key that words `kind` in the interface language: "guardPhrase" and the
/// kind's name.
LocalizedKey keyOf(GuardPhraseKind kind);

} // namespace zelvix::GuardKitTexts
