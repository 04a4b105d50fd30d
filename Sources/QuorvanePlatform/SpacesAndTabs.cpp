#include "SpacesAndTabs.h"

#include <algorithm>

namespace zelvix::platform::SpacesAndTabs {

bool isSpaceOrTab(QChar c)
{
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

QString trimmed(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isSpaceOrTab(text.at(begin)))
        ++begin;
    while (end > begin && isSpaceOrTab(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

bool isBlank(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), isSpaceOrTab);
}

} // namespace zelvix::platform::SpacesAndTabs
