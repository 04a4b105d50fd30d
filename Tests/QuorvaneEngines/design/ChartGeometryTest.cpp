/*
 * Pins the calculations that turn values into chart lines, mostly on a 100 by 50 canvas where y
 * grows downwards. Values are spread evenly over the width and scaled to the height; the resulting
 * points can then be trimmed for a partly drawn line or closed into an area.
 */
#include "design/ChartGeometry.h"

#include <gtest/gtest.h>

using namespace zelvix;

namespace {

// The size check must come first, as it returns before the loop could index past the shorter list.
void expectPoints(const QList<QPointF>& actual, const QList<QPointF>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (qsizetype i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x(), expected[i].x(), 1e-9) << "point " << i;
        EXPECT_NEAR(actual[i].y(), expected[i].y(), 1e-9) << "point " << i;
    }
}

const QSizeF kCanvas(100, 50);

} // namespace

TEST(ChartGeometryTest, AreaChartKeepsTwelvePercentFreeAboveAndBelow)
{
    // 12% of 50 is 6, so the line runs between y = 44 and y = 6, and the middle value lands on 25.
    expectPoints(ChartGeometry::gradientAreaChartPoints({0, 50, 100}, kCanvas),
                 {{0, 44}, {50, 25}, {100, 6}});
}

TEST(ChartGeometryTest, MiniTrendTouchesTopAndBottom)
{
    expectPoints(ChartGeometry::miniTrendPoints({0, 50, 100}, kCanvas), {{0, 50}, {50, 25}, {100, 0}});
}

TEST(ChartGeometryTest, FewerThanTwoValuesGiveNoPoints)
{
    for (const QList<double>& values : {QList<double>{}, QList<double>{42}}) {
        EXPECT_TRUE(ChartGeometry::gradientAreaChartPoints(values, kCanvas).isEmpty());
        EXPECT_TRUE(ChartGeometry::miniTrendPoints(values, kCanvas).isEmpty());
        EXPECT_TRUE(ChartGeometry::sparklinePoints(values, kCanvas).isEmpty());
    }
}

TEST(ChartGeometryTest, EqualValuesLieOnTheLowerLine)
{
    // Equal values have no range to divide by, so they are placed as the smallest value would be.
    expectPoints(ChartGeometry::gradientAreaChartPoints({7, 7}, kCanvas), {{0, 44}, {100, 44}});
    expectPoints(ChartGeometry::miniTrendPoints({7, 7}, kCanvas), {{0, 50}, {100, 50}});
}

TEST(ChartGeometryTest, NegativeValuesScaleFromTheSmallest)
{
    expectPoints(ChartGeometry::miniTrendPoints({-10, -5, 0}, kCanvas), {{0, 50}, {50, 25}, {100, 0}});
}

TEST(ChartGeometryTest, TinyCanvasKeepsAUsableHeightOfOne)
{
    // 1 - 2 × 0.12 leaves less than 1, so the usable height is raised to 1.
    const auto points = ChartGeometry::gradientAreaChartPoints({0, 1}, QSizeF(10, 1));
    // The lower line is at 1 - 0.12 = 0.88; a height of 1 above it ends at -0.12, slightly outside
    // the canvas.
    expectPoints(points, {{0, 0.88}, {10, -0.12}});
}

TEST(ChartGeometryTest, SparklineClampsToTheUnitRange)
{
    expectPoints(ChartGeometry::sparklinePoints({0, 1}, kCanvas), {{0, 50}, {100, 0}});
    // Unlike the other charts this one does not scale to its data: -0.5 counts as 0 and 1.5 as 1.
    expectPoints(ChartGeometry::sparklinePoints({-0.5, 0.5, 1.5}, kCanvas), {{0, 50}, {50, 25}, {100, 0}});
}

TEST(ChartGeometryTest, TrimmingAtHalfway)
{
    // Five points: the line ends exactly on the third; the appended point lies on it too.
    const QList<QPointF> five = {{0, 0}, {1, 10}, {2, 20}, {3, 30}, {4, 40}};
    expectPoints(ChartGeometry::trimmed(five, 0.5), {{0, 0}, {1, 10}, {2, 20}, {2, 20}});

    const QList<QPointF> four = {{0, 0}, {3, 30}, {6, 90}, {9, 0}};
    // Progress counts segments, not length: 0.5 of three is 1.5, so the line ends midway between
    // (3, 30) and (6, 90).
    expectPoints(ChartGeometry::trimmed(four, 0.5), {{0, 0}, {3, 30}, {4.5, 60}});
}

TEST(ChartGeometryTest, TrimmingAtTheEnds)
{
    const QList<QPointF> line = {{0, 0}, {5, 5}, {10, 0}};
    // At zero the start point remains together with the appended end, which coincides with it.
    expectPoints(ChartGeometry::trimmed(line, 0), {{0, 0}, {0, 0}});
    expectPoints(ChartGeometry::trimmed(line, 1), line);
    expectPoints(ChartGeometry::trimmed(line, 1.3), line);
    expectPoints(ChartGeometry::trimmed(line, -2), {{0, 0}, {0, 0}});
    expectPoints(ChartGeometry::trimmed({{3, 3}}, 0.5), {{3, 3}});
}

TEST(ChartGeometryTest, AreaRunsDownToTheBottomEdge)
{
    // The outline starts and ends on the bottom edge, below the first and last points.
    expectPoints(ChartGeometry::areaUnder({{0, 10}, {50, 5}, {100, 20}}, 50),
                 {{0, 50}, {0, 10}, {50, 5}, {100, 20}, {100, 50}});
    EXPECT_TRUE(ChartGeometry::areaUnder({{0, 10}}, 50).isEmpty());
}
