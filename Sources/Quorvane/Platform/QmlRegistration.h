#pragma once

class QQmlEngine;

namespace zelvix {

/// Registers the objects every screen binds to (the "Zelvix" QML module), once.
/// Called by the application and by the offscreen screen tests alike.
void registerQmlTypes();

/// Sets what registerQmlTypes() runs. Each part's module registration lives in its part; only
/// the application library, above every part, knows them all, so it installs the function that
/// calls each (QmlPartsRegistration.cpp) when the program starts.
void setQmlTypeRegistration(void (*registration)());

} // namespace zelvix
