#pragma once

#include "texts/AppLanguage.h"

namespace zelvix {

/// Where `t()` learns the interface language. The application's settings keep the language and
/// name themselves the source when their code is loaded, so the texts need nothing above them;
/// until a source is set (nothing in the product reads a text that early) the language is English.
/// The source is read on every call and must be safe from any thread.
using InterfaceLanguageSource = AppLanguage (*)();
void setInterfaceLanguageSource(InterfaceLanguageSource source);
AppLanguage interfaceLanguage();

} // namespace zelvix
