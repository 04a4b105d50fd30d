#include "MarkdownText.h"

#include <algorithm>

namespace zelvix::MarkdownText {

QString oneLine(const QString& text)
{
    QString result = text;
    result.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (const QChar lineBreak : {QChar(u'\r'), QChar(u'\n'), QChar(0x2028), QChar(0x2029)})
        result.replace(lineBreak, QLatin1Char(' '));
    return result;
}

QString cell(const QString& text)
{
    return oneLine(text).replace(QLatin1Char('|'), QLatin1String("\\|"));
}

QString boldCell(const QString& text)
{
    return QLatin1String("**") + cell(text) + QLatin1String("**");
}

QString code(const QString& text)
{
    const QString content = cell(text);
    qsizetype longest = 0;
    qsizetype run = 0;
    for (const QChar c : content) {
        run = c == QLatin1Char('`') ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    if (longest == 0)
        return QLatin1Char('`') + content + QLatin1Char('`');
    const QString fence(longest + 1, QLatin1Char('`'));
    return fence + QLatin1Char(' ') + content + QLatin1Char(' ') + fence;
}

QString row(const QStringList& cells)
{
    return QLatin1String("| ") + cells.join(QLatin1String(" | ")) + QLatin1String(" |");
}

} // namespace zelvix::MarkdownText
