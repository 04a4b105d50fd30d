#include "StatusItemPresenter.h"
#include "TrayIconRenderer.h"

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
        for (const StatusItemContent& content :
             {StatusItemPresenter::content(std::nullopt, false), withText("63% 12%"), withText("100% 100%")}) {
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
    for (const StatusItemContent& content : {StatusItemPresenter::content(std::nullopt, false),
                                             StatusItemPresenter::content(std::nullopt, true), withText("63% 12%")}) {
        const QImage image = TrayIconRenderer::render(content, 22, ink);
        for (const QColor panel : {QColor(Qt::white), QColor(0xee, 0xee, 0xee), QColor(0x20, 0x20, 0x20),
                                   QColor(Qt::black), QColor(0x33, 0x66, 0xcc)})
        {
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
    EXPECT_EQ(TrayIconRenderer::sides(std::nullopt, 1.0), (QList<int>{16, 22, 24, 32, 48, 64}));
    EXPECT_EQ(TrayIconRenderer::sides(26, 1.0), (QList<int>{16, 22, 24, 26, 32, 48, 64}));
    EXPECT_EQ(TrayIconRenderer::sides(22, 2.0), (QList<int>{32, 44, 48, 64, 96, 128}));
    EXPECT_EQ(TrayIconRenderer::sides(0, 1.0), (QList<int>{16, 22, 24, 32, 48, 64}));

    const QIcon icon = TrayIconRenderer::icon(withText("63% 12%"), {22, 26}, TrayInk::lightWithDarkEdge());
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{QSize(22, 22), QSize(26, 26)}));
    // Asked for its own size, the icon gives that drawing, not a scaled one.
    EXPECT_EQ(icon.pixmap(QSize(26, 26)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
              TrayIconRenderer::render(withText("63% 12%"), 26, TrayInk::lightWithDarkEdge()));
}
