#include "TrayIconRenderer.h"
#include "desktop/StatusItemPresenter.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace zelvix;

namespace {

StatusItemContent withText(const char* text, bool keepAwake = false)
{
    return StatusItemPresenter::content(QString::fromLatin1(text), keepAwake);
}

/// The rectangle of the pixels the icon draws on (alpha above a quarter).
QRect inkedArea(const QImage& image)
{
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 64)
                area |= QRect(x, y, 1, 1);
    return area;
}

/// The largest lightness difference between the icon laid on a panel of `panel` colour and
/// the panel itself: how well the icon stands out there.
int largestContrast(const QImage& icon, const QColor& panel)
{
    QImage shown(icon.size(), QImage::Format_ARGB32_Premultiplied);
    shown.fill(panel);
    QPainter(&shown).drawImage(0, 0, icon);
    int largest = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            largest = std::max(largest, std::abs(QColor(shown.pixel(x, y)).lightness() - panel.lightness()));
    return largest;
}

} // namespace

TEST(TrayIconRendererTest, EveryIconIsSquareAtTheAskedSize)
{
    for (int side : {16, 22, 24, 32, 48}) {
        for (const StatusItemContent& content : {StatusItemPresenter::content(std::nullopt, false),
                                                 withText("63% 12%"), withText("100% 100%")}) {
            const QImage image = TrayIconRenderer::render(content, side, TrayInk::lightWithDarkEdge());
            EXPECT_EQ(image.size(), QSize(side, side));
            EXPECT_FALSE(inkedArea(image).isEmpty()) << side;
        }
    }
}

// Two figures take a line each: ink in both halves, most of the height used, and the widest
// figure ("100") narrowed into the square rather than cut off or shrunk.
TEST(TrayIconRendererTest, FiguresAreStackedAndFillTheSquare)
{
    const int side = 22;
    const QImage two = TrayIconRenderer::render(withText("63% 12%"), side, TrayInk::lightWithDarkEdge());
    const QRect area = inkedArea(two);
    EXPECT_GE(area.height(), side * 3 / 4) << area.height();
    EXPECT_FALSE(inkedArea(two.copy(0, 0, side, side / 2 - 1)).isEmpty());
    EXPECT_FALSE(inkedArea(two.copy(0, side / 2 + 1, side, side / 2 - 1)).isEmpty());

    const QImage wide = TrayIconRenderer::render(withText("100% 100%"), side, TrayInk::lightWithDarkEdge());
    EXPECT_GE(inkedArea(wide).width(), side * 4 / 5);
    EXPECT_GE(inkedArea(wide).height(), side * 3 / 4);

    const QImage one = TrayIconRenderer::render(withText("7%"), side, TrayInk::lightWithDarkEdge());
    EXPECT_GE(inkedArea(one).height(), side / 2) << "a lone figure is drawn larger";
}

TEST(TrayIconRendererTest, ReadsOnLightAndDarkPanels)
{
    const TrayInk ink = TrayInk::lightWithDarkEdge();
    for (const StatusItemContent& content :
         {StatusItemPresenter::content(std::nullopt, false), StatusItemPresenter::content(std::nullopt, true),
          withText("63% 12%")}) {
        const QImage image = TrayIconRenderer::render(content, 22, ink);
        for (const QColor panel : {QColor(Qt::white), QColor(0xee, 0xee, 0xee), QColor(0x20, 0x20, 0x20),
                                   QColor(Qt::black), QColor(0x33, 0x66, 0xcc)}) {
            // At least four fifths of the contrast the panel allows at all (white or black on it).
            const int possible = std::max(panel.lightness(), 255 - panel.lightness());
            EXPECT_GE(largestContrast(image, panel), possible * 4 / 5) << panel.name().toStdString();
        }
    }
}

TEST(TrayIconRendererTest, KeepAwakeChangesTheSymbolDrawn)
{
    const TrayInk ink = TrayInk::lightWithDarkEdge();
    EXPECT_NE(TrayIconRenderer::render(StatusItemPresenter::content(std::nullopt, false), 22, ink),
              TrayIconRenderer::render(StatusItemPresenter::content(std::nullopt, true), 22, ink));
}

TEST(TrayIconRendererTest, SizesCoverTheTraysOwnAndTheScreensScale)
{
    const QList<int> common = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
                               28, 29, 30, 31, 32, 36, 40, 44, 48, 56, 64};
    EXPECT_EQ(TrayIconRenderer::sides(std::nullopt, 1.0), common);
    EXPECT_EQ(TrayIconRenderer::sides(26, 1.0), common);
    QList<int> withOwn = common;
    withOwn.insert(withOwn.indexOf(36), 34);
    EXPECT_EQ(TrayIconRenderer::sides(34, 1.0), withOwn);
    const QList<int> doubled = TrayIconRenderer::sides(23, 2.0);
    EXPECT_TRUE(doubled.contains(46));
    EXPECT_EQ(doubled.first(), 32);
    EXPECT_EQ(doubled.last(), 128);
    EXPECT_EQ(TrayIconRenderer::sides(0, 1.0), common);

    const QIcon icon = TrayIconRenderer::icon(withText("63% 12%"), {22, 26}, TrayInk::lightWithDarkEdge());
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{QSize(22, 22), QSize(26, 26)}));
    // Asked for its own size, the icon gives that drawing, not a scaled one.
    EXPECT_EQ(icon.pixmap(QSize(26, 26)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
              TrayIconRenderer::render(withText("63% 12%"), 26, TrayInk::lightWithDarkEdge()));
}

// Asked for a size it does not offer, the icon gives the next larger drawing scaled down
// to it, or its largest when none is larger, as an icon of drawings does.
TEST(TrayIconRendererTest, ASizeNotOfferedComesFromTheNextLargerDrawing)
{
    const StatusItemContent content = withText("63% 12%");
    const TrayInk ink = TrayInk::lightWithDarkEdge();
    const QIcon icon = TrayIconRenderer::icon(content, {22, 26}, ink);
    struct Case
    {
        int asked;
        int drawn;
        int given;
    };
    for (const Case& c : {Case{22, 22, 22}, Case{24, 26, 24}, Case{40, 26, 26}}) {
        const QImage given = icon.pixmap(QSize(c.asked, c.asked)).toImage();
        EXPECT_EQ(given.size(), QSize(c.given, c.given)) << c.asked;
        const QImage expected = QPixmap::fromImage(TrayIconRenderer::render(content, c.drawn, ink))
                                    .scaled(c.given, c.given, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                    .toImage();
        EXPECT_EQ(given.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  expected.convertToFormat(QImage::Format_ARGB32_Premultiplied))
            << c.asked;
    }
}

// A StatusNotifierItem host never tells its slot size; it takes the smallest drawing at least
// as large as its slot and scales it down, which blurs the edge. Every small slot a panel
// gives an icon therefore finds a drawing of exactly its size.
TEST(TrayIconRendererTest, EverySmallSlotHasADrawingOfItsOwnSize)
{
    const QIcon icon = TrayIconRenderer::icon(withText("63% 12%"), TrayIconRenderer::sides(std::nullopt, 1.0),
                                              TrayInk::lightWithDarkEdge());
    const QList<QSize> available = icon.availableSizes();
    for (int slot = 16; slot <= 32; ++slot)
        EXPECT_TRUE(available.contains(QSize(slot, slot))) << slot;
}

// The opening of a zero stays free of light ink, so "30" cannot read as "38": a dotted or
// slashed zero puts fill where the opening is.
TEST(TrayIconRendererTest, AZeroHasAnOpenMiddle)
{
    for (int side : {16, 20, 22, 24, 32}) {
        for (const char* text : {"0%", "0% 0%"}) {
            const QImage image = TrayIconRenderer::render(withText(text), side, TrayInk::lightWithDarkEdge());
            const int lines = QString::fromLatin1(text).count(QLatin1Char(' ')) + 1;
            for (int line = 0; line < lines; ++line) {
                const QRect band(0, line * side / lines, side, side / lines);
                const QPoint middle = inkedArea(image.copy(band)).center() + band.topLeft();
                const QColor there = QColor::fromRgba(image.pixel(middle));
                EXPECT_LT(there.alpha() * there.lightness() / 255, 128)
                    << text << " at " << side << " px, line " << line;
            }
        }
    }
}

// The lines' drawings are kept between changes of the status: a drawing asked for again,
// after others of other figures, orders, sizes and inks, is the same as the first time, and
// none of those others borrows its lines.
TEST(TrayIconRendererTest, KeptLineDrawingsServeOnlyTheirOwnFigurePlaceSizeAndInk)
{
    const TrayInk light = TrayInk::lightWithDarkEdge();
    const TrayInk dark{QColor(20, 20, 20), QColor(255, 255, 255, 215)};
    const QImage first = TrayIconRenderer::render(withText("63% 12%"), 22, light);
    const QImage others[] = {
        TrayIconRenderer::render(withText("12% 63%"), 22, light),
        TrayIconRenderer::render(withText("63% 13%"), 22, light),
        TrayIconRenderer::render(withText("63%"), 22, light),
        TrayIconRenderer::render(withText("63% 12%"), 22, dark),
    };
    for (const QImage& other : others)
        EXPECT_NE(other, first);
    EXPECT_EQ(TrayIconRenderer::render(withText("63% 12%"), 24, light).size(), QSize(24, 24));
    EXPECT_EQ(TrayIconRenderer::render(withText("63% 12%"), 22, light), first);
}

// Figures are laid from kept outlines of their characters: every figure the status can show,
// in the sizes of a small and a large tray and again once its characters are kept, covers
// the same pixels as the whole text's outline from the font engine.
TEST(TrayIconRendererTest, FiguresFromKeptCharactersMatchTheWholeTextsOutline)
{
    const auto filled = [](const QPainterPath& path) {
        QImage image(72, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(path.translated(2, 34), Qt::black);
        return image;
    };
    for (int pixelSize : {7, 11, 30}) {
        QFont font(QStringLiteral("sans-serif"));
        font.setStyleHint(QFont::SansSerif);
        font.setWeight(QFont::Bold);
        font.setHintingPreference(QFont::PreferFullHinting);
        font.setPixelSize(pixelSize);
        for (int pass = 0; pass < 2; ++pass) {
            for (int figure = 0; figure <= 100; ++figure) {
                const QString line = QString::number(figure);
                QPainterPath whole;
                whole.addText(0, 0, font, line);
                EXPECT_EQ(filled(TrayIconRenderer::figureOutline(line, font)), filled(whole))
                    << pixelSize << " " << figure << " pass " << pass;
            }
        }
    }
}
