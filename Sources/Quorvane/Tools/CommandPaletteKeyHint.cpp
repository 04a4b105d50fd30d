/*
 * Builds the palette's footer hints; the labels are looked up at each call and so follow the
 * current language.
 */
#include "CommandPaletteKeyHint.h"

#include "texts/Text.h"

namespace zelvix {

QList<CommandPaletteKeyHint> CommandPaletteKeyHint::footer()
{
    return {
        {QStringLiteral("↵"), t("commandPaletteHintChoose"_key)},
        {QStringLiteral("↑↓"), t("commandPaletteHintNavigate"_key)},
        {QStringLiteral("ESC"), t("commandPaletteHintClose"_key)},
    };
}

} // namespace zelvix
