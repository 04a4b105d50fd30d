#pragma once

#include <QString>

namespace zelvix::SymbolIcons {

/// The bundled drawing of a system symbol name ("bolt.ring.closed"), as a resource
/// URL; a neutral placeholder for a name without a drawing.
QString resourcePath(const QString& symbolName);

} // namespace zelvix::SymbolIcons
