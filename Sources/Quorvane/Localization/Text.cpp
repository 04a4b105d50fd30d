#include "Text.h"

#include "Localization.h"
#include "Settings.h"

namespace zelvix {

QString t(LocalizedKey key)
{
    return Localization::text(key, Settings::shared().language());
}

QLocale interfaceLocale()
{
    return AppLanguages::locale(Settings::shared().language());
}

QString t(LocalizedKey key, const std::vector<TextArgument>& arguments)
{
    const QString text = t(key);
    if (arguments.empty())
        return text;
    return TextFormatter::format(text, arguments);
}

} // namespace zelvix
