/*
 * Fills printf-style placeholders from a list of arguments in one left-to-right pass. Plain
 * characters are copied, while a placeholder takes the next argument and hands it to the converter
 * for its kind, whatever type the argument holds. Inserted text is not scanned again, so a percent
 * sign inside an argument stays as it is.
 */
#include "texts/TextFormatter.h"

#include <charconv>
#include <cmath>

namespace zelvix::TextFormatter {
namespace {

QString asText(const TextArgument& a)
{
    if (const auto* s = std::get_if<QString>(&a))
        return *s;
    if (const auto* i = std::get_if<std::int64_t>(&a))
        return QString::number(qlonglong(*i));
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 gives 0.3, not 0.30000000000000004.
    return QString::number(std::get<double>(a), 'g', 15);
}

QString asInteger(const TextArgument& a)
{
    if (const auto* i = std::get_if<std::int64_t>(&a))
        return QString::number(qlonglong(*i));
    // The fraction is cut off, not rounded: 2.9 gives 2 and -2.9 gives -2.
    if (const auto* d = std::get_if<double>(&a))
        return std::isfinite(*d) ? QString::number(qlonglong(std::trunc(*d))) : QStringLiteral("0");
    return std::get<QString>(a);
}

QString asRoundedReal(const TextArgument& a)
{
    double value = 0;
    if (const auto* d = std::get_if<double>(&a))
        value = *d;
    else if (const auto* i = std::get_if<std::int64_t>(&a))
        value = double(*i);
    else
        return std::get<QString>(a);
    if (!std::isfinite(value))
        return value > 0 ? QStringLiteral("inf") : value < 0 ? QStringLiteral("-inf") : QStringLiteral("nan");
    // Correctly rounded like printf (ties to even on exact halves), with no locale involved.
    char buffer[400];
    // The largest double has 309 digits before the point, so 400 characters hold any finite value
    // with its sign. 2.5 gives 2 and 3.5 gives 4.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 0);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

} // namespace

QString format(const QString& text, const std::vector<TextArgument>& arguments)
{
    QString out;
    out.reserve(text.size() + 16);
    size_t next = 0;
    const auto take = [&]() -> const TextArgument* {
        // Once the list is used up this gives null and the placeholder vanishes from the result;
        // surplus arguments are ignored.
        return next < arguments.size() ? &arguments[next++] : nullptr;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('%') || i + 1 >= text.size()) {
            out.append(c);
            continue;
        }
        const QStringView rest = QStringView(text).mid(i + 1);
        if (rest.startsWith(QLatin1Char('%'))) {
            out.append(QLatin1Char('%'));
            i += 1;
        } else if (rest.startsWith(QLatin1Char('@'))) {
            if (const auto* a = take())
                out.append(asText(*a));
            i += 1;
        } else if (rest.startsWith(QLatin1Char('d'))) {
            if (const auto* a = take())
                out.append(asInteger(*a));
            i += 1;
        } else if (rest.startsWith(QLatin1String(".0f"))) {
            if (const auto* a = take())
                out.append(asRoundedReal(*a));
            // The loop's own ++i steps over the percent sign, so only the three characters of
            // ".0f" are added.
            i += 3;
        } else {
            // An unknown placeholder survives: "%x" stays "%x", its "x" copied by the next round.
            out.append(c);
        }
    }
    return out;
}

QStringList placeholders(const QString& text)
{
    QStringList found;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('%'))
            continue;
        const QStringView rest = QStringView(text).mid(i + 1);
        if (rest.startsWith(QLatin1Char('%'))) {
            // Stepping over the second percent sign keeps "%%d" from being listed as "%d".
            i += 1;
        } else if (rest.startsWith(QLatin1Char('@'))) {
            found << QStringLiteral("%@");
            i += 1;
        } else if (rest.startsWith(QLatin1Char('d'))) {
            found << QStringLiteral("%d");
            i += 1;
        } else if (rest.startsWith(QLatin1String(".0f"))) {
            found << QStringLiteral("%.0f");
            i += 3;
        }
    }
    return found;
}

} // namespace zelvix::TextFormatter
