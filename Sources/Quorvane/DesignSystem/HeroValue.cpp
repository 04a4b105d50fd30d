#include "HeroValue.h"

namespace zelvix {
namespace {

bool isSpace(QChar c)
{
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

} // namespace

QString HeroValue::trimmedOfSpaces(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isSpace(text.at(begin)))
        ++begin;
    while (end > begin && isSpace(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

HeroValue HeroValue::parse(const QString& value)
{
    const QString trimmed = trimmedOfSpaces(value);
    if (trimmed.endsWith(QLatin1Char('%')))
        return {trimmedOfSpaces(trimmed.chopped(1)), QStringLiteral("%")};
    const qsizetype space = trimmed.indexOf(QLatin1Char(' '));
    if (space >= 0)
        return {trimmed.left(space), trimmed.mid(space + 1)};
    return {trimmed, QString()};
}

} // namespace zelvix
