#include "PolishPlural.h"

#include "NumberFormat.h"

namespace zelvix::platform::PolishPlural {

Form formOf(std::int64_t count)
{
    // The magnitude's last two digits decide; taken before negating, so the most
    // negative value does not overflow.
    std::int64_t lastTwo = count % 100;
    if (lastTwo < 0)
        lastTwo = -lastTwo;
    if (lastTwo == 1 && (count == 1 || count == -1))
        return Form::one;
    const std::int64_t last = lastTwo % 10;
    if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
        return Form::few;
    return Form::many;
}

const QString& noun(std::int64_t count, const QString& one, const QString& few, const QString& many)
{
    switch (formOf(count)) {
    case Form::one:
        return one;
    case Form::few:
        return few;
    case Form::many:
        break;
    }
    return many;
}

QString counted(std::int64_t count, const QString& one, const QString& few, const QString& many)
{
    return NumberFormat::integer(count) + QLatin1Char(' ') + noun(count, one, few, many);
}

} // namespace zelvix::platform::PolishPlural
