// The plot's columns: a batch of points changes only the columns it falls in, whatever came before;
// a column keeps its points' lowest and highest deviation and their lock; a zoom or a new width
// goes over the points again; the points take a few bytes each.
#include <gtest/gtest.h>

#include "scan/plot_columns.h"

namespace {

using scan::PlotColumns;

TEST(PlotColumns, ABatchChangesTheColumnsItFallsInAndNoOther) {
    PlotColumns plot;
    plot.Clear(100, 110, 11);
    plot.SetView(100, 110, 10);  // a column per MHz
    PlotColumns::Changed changed;
    plot.Add(100, -5, true, changed);
    plot.Add(100.2, 7, false, changed);
    EXPECT_EQ(changed.first, 0);
    EXPECT_EQ(changed.last, 0);
    const PlotColumns::Column first = plot.Columns()[0];
    EXPECT_EQ(first.low, -5);
    EXPECT_EQ(first.high, 7);
    EXPECT_EQ(first.count, 2u);
    EXPECT_TRUE(first.locked);
    EXPECT_TRUE(first.unlocked);

    PlotColumns::Changed next;
    plot.Add(104.5, 1, true, next);
    plot.Add(106.5, -2, true, next);
    EXPECT_EQ(next.first, 4);
    EXPECT_EQ(next.last, 6);
    EXPECT_EQ(plot.Columns()[5].count, 0u);
    // The end of the band lands in the last column.
    PlotColumns::Changed end;
    plot.Add(110, 3, false, end);
    EXPECT_EQ(end.first, 9);
    EXPECT_EQ(end.last, 9);
    ASSERT_TRUE(plot.InView());
    EXPECT_EQ(plot.InView()->low, -5);
    EXPECT_EQ(plot.InView()->high, 7);
}

TEST(PlotColumns, AZoomKeepsOnlyThePointsInView) {
    PlotColumns plot;
    plot.Clear(100, 110);
    plot.SetView(100, 110, 100);
    PlotColumns::Changed changed;
    for (int i = 0; i <= 100; ++i) {
        plot.Add(100 + i * 0.1, i == 50 ? -900.0 : i, i >= 30, changed);
    }
    plot.SetView(102, 104, 20);  // points 20 to 40: a column each, and the last one's edge
    ASSERT_TRUE(plot.InView());
    EXPECT_NEAR(plot.InView()->low, 20, 1e-3);
    EXPECT_NEAR(plot.InView()->high, 40, 1e-3);
    EXPECT_FALSE(plot.Columns()[0].locked);
    EXPECT_TRUE(plot.Columns()[19].locked);
    EXPECT_FALSE(plot.ColumnOf(101.9));
    EXPECT_NEAR(plot.MhzAt(0), 102.05, 1e-9);

    PlotColumns::Changed outside;
    plot.Add(108, -2000, true, outside);
    EXPECT_FALSE(outside.Any());
    EXPECT_NEAR(plot.InView()->low, 20, 1e-3);  // out of view, out of the scale

    plot.SetView(100, 110, 200);
    EXPECT_NEAR(plot.InView()->low, -2000, 1e-3);
    plot.SetView(103.51, 103.59, 10);  // no point in view
    EXPECT_FALSE(plot.InView());
}

TEST(PlotColumns, ThePointsTakeAFewBytesEach) {
    constexpr std::size_t Points = 60536;
    PlotColumns plot;
    plot.Clear(64, 160, Points);
    plot.SetView(64, 160, 600);
    PlotColumns::Changed changed;
    for (std::size_t i = 0; i < Points; ++i) {
        plot.Add(64 + static_cast<double>(i) * 96.0 / (Points - 1), static_cast<double>(i % 200), true, changed);
    }
    EXPECT_EQ(plot.Size(), Points);
    EXPECT_LE(plot.BytesHeld(), Points * 9);
    // A smaller scan after a large one gives the room back.
    plot.Clear(64, 65, 10);
    EXPECT_LE(plot.BytesHeld(), 10u * 9u);
}

}  // namespace
