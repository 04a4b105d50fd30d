#include "SoftShadowPainter.h"

#include <gtest/gtest.h>

#include <string>

using namespace zelvix;

namespace {

// A 100 × 60 item with a 60 × 20 rectangle inset 20 pt, its shadow blurred by 10 and moved
// 4 pt down, in black at 40 % (the shadow's own opacity is that squared: about 41 of 255).
SoftShadowPainter::Shape card()
{
    SoftShadowPainter::Shape shape;
    shape.size = QSizeF(100, 60);
    shape.inset = 20;
    shape.cornerRadius = 8;
    shape.blur = 10;
    shape.offset = QPointF(0, 4);
    shape.color = QColor(0, 0, 0, 102);
    return shape;
}

int alphaAt(const QImage& image, QPointF point)
{
    const qreal ratio = image.devicePixelRatio();
    return qAlpha(image.pixel(int(point.x() * ratio), int(point.y() * ratio)));
}

} // namespace

TEST(SoftShadowPainterTest, ShadowAroundTheShapeButNotUnderIt)
{
    struct Case
    {
        const char* where;
        QPointF point;
        int least;
        int most;
    };
    const Case cases[] = {
        {"under the shape (cut out)", {50, 30}, 0, 0},
        {"just below the shape", {50, 43}, 10, 41},
        {"just above the shape", {50, 18}, 1, 20},
        {"the item's corner, beyond the blur", {1, 1}, 0, 1},
    };
    for (qreal ratio : {1.0, 2.0}) {
        const QImage shadow = SoftShadowPainter::render(card(), ratio);
        ASSERT_EQ(shadow.size(), QSize(100, 60) * ratio);
        for (const Case& c : cases) {
            const int alpha = alphaAt(shadow, c.point);
            EXPECT_GE(alpha, c.least) << c.where << " at ratio " << ratio;
            EXPECT_LE(alpha, c.most) << c.where << " at ratio " << ratio;
        }
        // Moved down, the shadow is darker below the shape than above it.
        EXPECT_GT(alphaAt(shadow, {50, 43}), alphaAt(shadow, {50, 17}));
    }
}

TEST(SoftShadowPainterTest, NothingForAClearColourOrAShapeWithoutArea)
{
    SoftShadowPainter::Shape clear = card();
    clear.color = Qt::transparent;
    SoftShadowPainter::Shape flat = card();
    flat.size = QSizeF(40, 60);
    for (const SoftShadowPainter::Shape& shape : {clear, flat})
        EXPECT_TRUE(SoftShadowPainter::render(shape, 1.0).isNull());
}

// A shadow of any length is its core's, widened: the same pixels as the shadow drawn whole,
// for the window's frame at heights the content gives it, a glow, a card moved sideways, at
// whole and fractional pixel ratios.
TEST(SoftShadowPainterTest, AWidenedCoreIsTheWholeShadowPixelForPixel)
{
    const auto shape = [](QSizeF size, qreal inset, qreal radius, qreal blur, QPointF offset) {
        SoftShadowPainter::Shape s;
        s.size = size;
        s.inset = inset;
        s.cornerRadius = radius;
        s.blur = blur;
        s.offset = offset;
        s.color = QColor(0, 0, 0, 102);
        return s;
    };
    const struct
    {
        const char* name;
        SoftShadowPainter::Shape shape;
    } cases[] = {
        {"the window's frame", shape({524, 812}, 34, 16, 22, {0, 10})},
        {"the frame a fraction taller", shape({524, 813.4}, 34, 16, 22, {0, 10})},
        {"a glow", shape({13, 32}, 5, 1.5, 3, {0, 0})},
        {"a card moved sideways", shape({300.5, 90}, 20, 8, 10, {-6, 4})},
        {"a card too small to narrow", card()},
    };
    for (qreal ratio : {1.0, 1.25, 2.0}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at ratio " + std::to_string(ratio));
            const SoftShadowPainter::Shape core = SoftShadowPainter::core(c.shape, ratio);
            EXPECT_LE(core.size.width(), c.shape.size.width());
            EXPECT_LE(core.size.height(), c.shape.size.height());
            const QImage whole = SoftShadowPainter::render(c.shape, ratio);
            EXPECT_EQ(SoftShadowPainter::widened(SoftShadowPainter::render(core, ratio), c.shape, ratio), whole);
        }
    }
    // The frame's core is far smaller than the frame: a new height blurs nothing again.
    const SoftShadowPainter::Shape frame = cases[0].shape;
    const SoftShadowPainter::Shape taller = shape({524, 900}, 34, 16, 22, {0, 10});
    EXPECT_LT(SoftShadowPainter::core(frame, 1.0).size.height(), 300);
    EXPECT_EQ(SoftShadowPainter::core(frame, 1.0), SoftShadowPainter::core(taller, 1.0));
}
