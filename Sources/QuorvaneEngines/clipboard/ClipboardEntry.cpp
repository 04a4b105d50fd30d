#include "clipboard/ClipboardEntry.h"

#include "clipboard/GraphemeText.h"

#include <QStringList>
#include <QTextBoundaryFinder>

namespace zelvix {
namespace {

constexpr qsizetype kPreviewCharacters = 140;

} // namespace

QString ClipboardEntry::preview() const
{
    // Lines are split at line-feed characters only: a carriage return and line feed
    // form one character that is not a line feed, so such a pair stays in its piece.
    QStringList pieces;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype pieceStart = 0;
    qsizetype clusterStart = 0;
    for (qsizetype next = finder.toNextBoundary(); next != -1; next = finder.toNextBoundary()) {
        if (next - clusterStart == 1 && text.at(clusterStart) == QLatin1Char('\n')) {
            if (clusterStart > pieceStart)
                pieces.append(text.mid(pieceStart, clusterStart - pieceStart));
            pieceStart = next;
        }
        clusterStart = next;
    }
    if (text.size() > pieceStart)
        pieces.append(text.mid(pieceStart));

    const QString joined = pieces.join(QLatin1Char(' '));
    if (!GraphemeText::isLongerThan(joined, kPreviewCharacters))
        return joined;
    return GraphemeText::left(joined, kPreviewCharacters) + QChar(0x2026);
}

} // namespace zelvix
