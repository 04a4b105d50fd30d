#include "TrayIconRenderer.h"

#include "desktop/SymbolIcons.h"
#include "TrayIconEngine.h"

#include <QCache>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace zelvix {

TrayInk TrayInk::lightWithDarkEdge()
{
    return {QColor(250, 250, 250), QColor(0, 0, 0, 215)};
}

namespace TrayIconRenderer {
namespace {

// The edge is about an eleventh of the icon (two pixels at 22), at least one pixel: thinner,
// a light figure on a light panel reads as a hollow outline.
qreal edgeWidth(int side)
{
    return std::max(1.0, side / 11.0);
}

// A sans-serif face: monospace faces mark their zero with a dot or a slash, which at tray
// sizes fills the zero's opening and reads as an eight. Its digits share one width, so the
// figures do not shift as they change.
QFont figureFont()
{
    QFont font(QStringLiteral("sans-serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// Where the lines of a square of `side` with `count` lines go: the font and the height of a
// digit in it. Fixed for the run, so measured once per square and line count.
struct FigureLayout
{
    QFont font;
    qreal digitHeight = 0;
};

FigureLayout figureLayout(int side, int count)
{
    static std::mutex lock;
    static QHash<QPair<int, int>, FigureLayout> layouts;
    const std::lock_guard guard(lock);
    const auto known = layouts.constFind({side, count});
    if (known != layouts.constEnd())
        return *known;
    const qreal edge = edgeWidth(side);
    const qreal inner = side - 2 * edge;
    // Digits and "%" have no descenders: the lines are fitted by the height of a digit,
    // with a gap of one edge between them.
    QFont font = figureFont();
    font.setPixelSize(100);
    const qreal digitHeightPerPixel =
        QFontMetricsF(font).tightBoundingRect(QStringLiteral("0")).height() / 100.0;
    const qreal lineHeight = (inner - edge * (count - 1)) / count;
    font.setPixelSize(std::max(4, int(std::floor(lineHeight / digitHeightPerPixel))));
    const FigureLayout layout{font, QFontMetricsF(font).tightBoundingRect(QStringLiteral("0")).height()};
    layouts.insert({side, count}, layout);
    return layout;
}

// One character's outline in a figure font and how far it moves the pen.
struct KeptGlyph
{
    QPainterPath outline;
    qreal advance = 0;
};

} // namespace

QPainterPath figureOutline(const QString& line, const QFont& font)
{
    // Every new figure on the status text used to ask the font engine for its outlines (loading
    // and hinting each glyph, then building its curves): most of what the application did while
    // it waited in the tray. A line is a few digits of one font, so each character's outline is
    // made once and a line is laid from them, as the text layout lays them: pen moved by each
    // character's advance.
    static std::mutex lock;
    static QHash<QString, QHash<QChar, KeptGlyph>> kept;
    const std::lock_guard guard(lock);
    QHash<QChar, KeptGlyph>& glyphs = kept[font.key()];
    QPainterPath path;
    qreal pen = 0;
    for (const QChar character : line) {
        auto glyph = glyphs.constFind(character);
        if (glyph == glyphs.constEnd()) {
            KeptGlyph made;
            made.outline.addText(0, 0, font, QString(character));
            made.advance = QFontMetricsF(font).horizontalAdvance(character);
            glyph = glyphs.insert(character, made);
        }
        path.setFillRule(glyph->outline.fillRule());
        path.addPath(glyph->outline.translated(pen, 0));
        pen += glyph->advance;
    }
    return path;
}

namespace {

// One line of figures, drawn where it sits in the square, on a transparent square of its own.
QImage drawFigureLine(const QString& line, int index, int count, int side, const TrayInk& ink)
{
    const qreal edge = edgeWidth(side);
    const qreal inner = side - 2 * edge;
    const FigureLayout layout = figureLayout(side, count);
    const qreal blockHeight = layout.digitHeight * count + edge * (count - 1);
    const qreal baseline = (side - blockHeight) / 2 + layout.digitHeight + index * (layout.digitHeight + edge);

    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QPainterPath path = figureOutline(line, layout.font);
    const QRectF bounds = path.boundingRect();
    // A figure too wide for the square ("100%") is narrowed, never lowered.
    const qreal squeeze = std::min(1.0, inner / bounds.width());
    QTransform place;
    place.translate(side / 2.0, baseline);
    place.scale(squeeze, 1.0);
    place.translate(-bounds.center().x(), 0);
    const QPainterPath placed = place.map(path);
    painter.strokePath(placed, QPen(ink.edge, 2 * edge, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(placed, ink.fill);
    return image;
}

// The status changes every few seconds, mostly one figure at a time and among values seen
// before: each line's drawing is kept, so a change draws at most the line that changed.
QImage figureLine(const QString& line, int index, int count, int side, const TrayInk& ink)
{
    static std::mutex lock;
    static QCache<QString, QImage> drawn(128);
    const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6")
                            .arg(line)
                            .arg(index)
                            .arg(count)
                            .arg(side)
                            .arg(ink.fill.rgba())
                            .arg(ink.edge.rgba());
    {
        const std::lock_guard guard(lock);
        if (const QImage* image = drawn.object(key))
            return *image;
    }
    const QImage image = drawFigureLine(line, index, count, side, ink);
    const std::lock_guard guard(lock);
    drawn.insert(key, new QImage(image));
    return image;
}

void drawFigures(QPainter& painter, const QStringList& lines, int side, const TrayInk& ink)
{
    const int count = int(lines.size());
    for (int index = 0; index < count; ++index)
        painter.drawImage(QPoint(0, 0), figureLine(lines[index], index, count, side, ink));
}

QImage tintedSymbol(const QString& symbolName, int side, qreal inset, const QColor& color)
{
    QImage symbol(side, side, QImage::Format_ARGB32_Premultiplied);
    symbol.fill(Qt::transparent);
    QPainter painter(&symbol);
    painter.setRenderHint(QPainter::Antialiasing);
    QSvgRenderer svg(SymbolIcons::resourcePath(symbolName));
    svg.render(&painter, QRectF(inset, inset, side - 2 * inset, side - 2 * inset));
    // The drawings are black; keep their shape in the ink's colour.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(symbol.rect(), color);
    return symbol;
}

void drawSymbol(QPainter& painter, const QString& symbolName, int side, const TrayInk& ink)
{
    const qreal edge = edgeWidth(side);
    const qreal inset = edge + side * 0.06;
    const QImage outline = tintedSymbol(symbolName, side, inset, ink.edge);
    // The edge is the symbol's shape drawn around it in every direction, opaque where the
    // copies overlap so that it is one even rim rather than a stack of shadows.
    QImage rim(side, side, QImage::Format_ARGB32_Premultiplied);
    rim.fill(Qt::transparent);
    {
        QPainter rimPainter(&rim);
        const int reach = int(std::ceil(edge));
        for (int dx = -reach; dx <= reach; ++dx)
            for (int dy = -reach; dy <= reach; ++dy)
                if (dx * dx + dy * dy <= reach * reach + 1)
                    rimPainter.drawImage(QPoint(dx, dy), outline);
        rimPainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        rimPainter.fillRect(rim.rect(), ink.edge);
    }
    painter.drawImage(QPoint(0, 0), rim);
    painter.drawImage(QPoint(0, 0), tintedSymbol(symbolName, side, inset, ink.fill));
}

} // namespace

QImage render(const StatusItemContent& content, int side, const TrayInk& ink)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QStringList lines = StatusItemPresenter::figureLines(content);
    if (lines.isEmpty())
        drawSymbol(painter, content.symbolName, side, ink);
    else
        drawFigures(painter, lines, side, ink);
    return image;
}

QList<int> sides(std::optional<int> traySide, qreal devicePixelRatio)
{
    // StatusNotifierItem hosts never say how large they draw an icon (Qt's tray geometry stays
    // empty there) and scale the nearest drawing to their slot, which blurs two-pixel strokes.
    // So every small slot a panel gives an icon has its own drawing, and the larger ones
    // (docks, high-density panels) come in steps.
    QList<int> base;
    for (int side = 16; side <= 32; ++side)
        base.append(side);
    base.append({36, 40, 44, 48, 56, 64});
    if (traySide && *traySide > 0)
        base.append(*traySide);
    QList<int> result;
    for (int side : base)
        result.append(int(std::lround(side * std::max(1.0, devicePixelRatio))));
    std::sort(result.begin(), result.end());
    result.erase(std::unique(result.begin(), result.end()), result.end());
    return result;
}

QIcon icon(const StatusItemContent& content, const QList<int>& sides, const TrayInk& ink)
{
    return QIcon(new TrayIconEngine(content, sides, ink));
}

} // namespace TrayIconRenderer

} // namespace zelvix
