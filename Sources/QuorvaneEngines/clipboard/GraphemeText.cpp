/*
 * Counts and cuts text by grapheme clusters, walking the boundaries from the start of the text.
 * isLongerThan() relies on the early stop in count().
 */
#include "clipboard/GraphemeText.h"

#include <QTextBoundaryFinder>

namespace zelvix::GraphemeText {

qsizetype count(const QString& text, qsizetype stopAfter)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype clusters = 0;
    while (finder.toNextBoundary() != -1) {
        ++clusters;
        // Stops one past the limit: with stopAfter 3, a text of ten clusters returns 4, enough to
        // prove it longer.
        if (stopAfter >= 0 && clusters > stopAfter)
            break;
    }
    return clusters;
}

bool isLongerThan(const QString& text, qsizetype limit)
{
    // Every cluster holds at least one code unit, so a short text needs no segmentation.
    if (text.size() <= limit)
        return false;
    return count(text, limit) > limit;
}

QString left(const QString& text, qsizetype characters)
{
    if (characters <= 0)
        return QString();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (qsizetype taken = 0; taken < characters; ++taken) {
        const qsizetype next = finder.toNextBoundary();
        if (next == -1)
            break;
        // Only cluster ends are stored, so the cut never splits a surrogate pair or a combining
        // sequence.
        end = next;
    }
    return text.left(end);
}

} // namespace zelvix::GraphemeText
