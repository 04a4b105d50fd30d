/*
 * Tests for a final percent sign before looking for a space, so "45 %" gives "45" and "%".
 */
#include "HeroValue.h"

#include "SpacesAndTabs.h"

namespace zelvix {

HeroValue HeroValue::parse(const QString& value)
{
    const QString trimmed = platform::SpacesAndTabs::trimmed(value);
    if (trimmed.endsWith(QLatin1Char('%')))
        return {platform::SpacesAndTabs::trimmed(trimmed.chopped(1)), QStringLiteral("%")};
    const qsizetype space = trimmed.indexOf(QLatin1Char(' '));
    // Later spaces stay in the unit: "3 GB free" gives "3" and "GB free".
    if (space >= 0)
        return {trimmed.left(space), trimmed.mid(space + 1)};
    return {trimmed, QString()};
}

} // namespace zelvix
