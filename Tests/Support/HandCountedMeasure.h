#pragma once

#include <QString>

namespace zelvix::test {

/// A text measure to follow by hand in fitting tests: half a point of width per character
/// and point ("xxxx" at 10 pt is 20 wide).
inline qreal halfEmPerCharacter(const QString& text, qreal points)
{
    return qreal(text.size()) * points * 0.5;
}

/// A title of `count` characters.
inline QString letters(int count)
{
    return QString(count, QLatin1Char('x'));
}

} // namespace zelvix::test
