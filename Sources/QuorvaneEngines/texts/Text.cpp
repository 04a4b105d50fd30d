/*
 * Joins the stored texts to the language setting: each call asks interfaceLanguage() again, so a
 * language change shows from the next call on.
 */
#include "texts/Text.h"

#include "texts/InterfaceLanguage.h"
#include "texts/Localization.h"

namespace zelvix {

QString t(LocalizedKey key)
{
    return Localization::text(key, interfaceLanguage());
}

QLocale interfaceLocale()
{
    return AppLanguages::locale(interfaceLanguage());
}

QString t(LocalizedKey key, const std::vector<TextArgument>& arguments)
{
    const QString text = t(key);
    if (arguments.empty())
        return text;
    return TextFormatter::format(text, arguments);
}

} // namespace zelvix
