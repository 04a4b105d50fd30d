#pragma once

#include <QString>

namespace zelvix::SymbolIcons {

/// Whether a drawing is bundled for the system symbol name ("bolt.ring.closed").
/// Drawings live under `Resources/Icons/symbols/<name>.svg`, one per name the screens use.
bool hasDrawing(const QString& symbolName);

/// The bundled drawing of a system symbol name, as a resource path; a neutral placeholder
/// for a name without a drawing.
QString resourcePath(const QString& symbolName);

} // namespace zelvix::SymbolIcons
