#include "CommandPaletteKeyHint.h"

#include "texts/Text.h"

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
