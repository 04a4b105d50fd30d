#include "ProtectedPatternRules.h"

namespace zelvix {

bool ProtectedPatternRules::isWhiteSpace(QChar c)
{
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

QString ProtectedPatternRules::trimmed(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isWhiteSpace(text.at(begin)))
        ++begin;
    while (end > begin && isWhiteSpace(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

std::optional<QStringList> ProtectedPatternRules::adding(const QStringList& current, const QString& text,
                                                         const QStringList& builtIns)
{
    const QString pattern = trimmed(text).toLower();
    if (pattern.isEmpty() || current.contains(pattern, Qt::CaseSensitive) ||
        builtIns.contains(pattern, Qt::CaseSensitive))
        return std::nullopt;
    QStringList result = current;
    result.append(pattern);
    return result;
}

QStringList ProtectedPatternRules::removing(const QStringList& current, const QString& entry)
{
    QStringList result;
    result.reserve(current.size());
    for (const QString& item : current)
        if (item != entry)
            result.append(item);
    return result;
}

} // namespace zelvix
