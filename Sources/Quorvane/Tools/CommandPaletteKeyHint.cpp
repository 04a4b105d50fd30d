#include "CommandPaletteKeyHint.h"

#include "Text.h"

namespace zelvix {

QList<CommandPaletteKeyHint> CommandPaletteKeyHint::footer()
{
    return {
        {QStringLiteral("↵"), t(LocalizedKey::commandPaletteHintChoose)},
        {QStringLiteral("↑↓"), t(LocalizedKey::commandPaletteHintNavigate)},
        {QStringLiteral("ESC"), t(LocalizedKey::commandPaletteHintClose)},
    };
}

} // namespace zelvix
