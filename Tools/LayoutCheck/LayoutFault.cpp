/*
 * Turns a layout fault into one report line: its kind in words, the item, the second item if there
 * is one, and the place rounded to whole pixels.
 */
#include "LayoutFault.h"

namespace zelvix::layout {
namespace {

QString kindName(LayoutFault::Kind kind)
{
    switch (kind) {
    case LayoutFault::Kind::TextCut:
        return QStringLiteral("text cut");
    case LayoutFault::Kind::TextOverflows:
        return QStringLiteral("text wider than its item");
    case LayoutFault::Kind::TextsOverlap:
        return QStringLiteral("texts overlap");
    case LayoutFault::Kind::TextOverDivider:
        return QStringLiteral("divider through text");
    }
    // With no default case, compilers can warn when a new kind has no wording above.
    return {};
}

} // namespace

QString LayoutFault::describe() const
{
    QString line = kindName(kind) + QStringLiteral(": ") + item;
    // Faults about a single text leave this empty.
    if (!other.isEmpty())
        line += QStringLiteral(" and ") + other;
    return line + QStringLiteral(" at %1,%2 %3x%4")
                      .arg(qRound(where.x()))
                      .arg(qRound(where.y()))
                      .arg(qRound(where.width()))
                      .arg(qRound(where.height()));
}

} // namespace zelvix::layout
