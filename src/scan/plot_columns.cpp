/*
 * Keeps each scan point as a float offset from the plot's low end plus its deviation, and folds
 * the points into one Column per pixel of the view. Clear resets the points and the full span. Add
 * stores a point and folds it in at once, reporting the columns it touched through Changed.
 * SetView rebuilds the columns and folds every stored point in again. Take is the shared fold step
 * and also tracks the deviation extent of the points in view; samples_ and locked_ stay in step,
 * index for index.
 */
#include "scan/plot_columns.h"

#include <algorithm>
#include <cmath>

namespace scan {

void PlotColumns::Clear(double lowMHz, double highMHz, std::size_t expected) {
    samples_.clear();
    locked_.clear();
    // The room of a previous, larger scan is given back: the plot holds what this one needs.
    samples_.shrink_to_fit();
    locked_.shrink_to_fit();
    samples_.reserve(expected);
    locked_.reserve(expected);
    fullLow_ = lowMHz;
    // A high below low is raised to low, so the span is never negative.
    fullHigh_ = std::max(highMHz, lowMHz);
    // Keeps the current width; with no samples this only empties the columns.
    SetView(fullLow_, fullHigh_, Width());
}

void PlotColumns::Add(double mhz, double deviationKHz, bool locked, Changed& changed) {
    const Sample sample{static_cast<float>(mhz - fullLow_), static_cast<float>(deviationKHz)};
    samples_.push_back(sample);
    locked_.push_back(locked);
    Take(sample, locked, &changed);
}

void PlotColumns::SetView(double lowMHz, double highMHz, int width) {
    viewLow_ = lowMHz;
    viewHigh_ = std::max(highMHz, lowMHz);
    // A negative width gives no columns, so ColumnOf then finds nothing.
    columns_.assign(static_cast<std::size_t>(std::max(width, 0)), Column{});
    // Reset so that the first point folded in starts the extent anew. The refold passes no
    // Changed, because every column is new.
    inView_ = 0;
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        Take(samples_[i], locked_[i], nullptr);
    }
}

std::optional<int> PlotColumns::ColumnOf(double mhz) const {
    const double span = viewHigh_ - viewLow_;
    // The points are kept in single precision: one at an end of the view may come back a hair beyond it.
    const double slack = span * 1e-6 + 1e-9;
    if (columns_.empty() || mhz < viewLow_ - slack || mhz > viewHigh_ + slack) {
        return std::nullopt;
    }
    const int width = Width();
    // A view of no width (a scan of one point) puts everything in its middle column.
    const double at = span > 0 ? (mhz - viewLow_) / span * width : width / 2.0;
    // The clamp puts the view's high end, which computes to width, in the last column.
    return std::clamp(static_cast<int>(std::floor(at)), 0, width - 1);
}

double PlotColumns::MhzAt(double column) const {
    const int width = std::max(Width(), 1);
    // Example: in a view of 100 to 110 MHz over 200 columns, column 0 centres at 100 + 10 * 0.5 /
    // 200 = 100.025 MHz.
    return viewLow_ + (viewHigh_ - viewLow_) * (column + 0.5) / width;
}

std::optional<PlotColumns::Extent> PlotColumns::InView() const {
    if (inView_ == 0) {
        return std::nullopt;
    }
    return Extent{inViewLow_, inViewHigh_};
}

std::size_t PlotColumns::BytesHeld() const {
    // The flags are counted at one bit each.
    return samples_.capacity() * sizeof(Sample) + locked_.capacity() / 8;
}

void PlotColumns::Take(const Sample& sample, bool locked, Changed* changed) {
    const std::optional<int> at = ColumnOf(fullLow_ + static_cast<double>(sample.offsetMHz));
    if (!at) {
        return;
    }
    Column& column = columns_[static_cast<std::size_t>(*at)];
    const float deviation = sample.deviationKHz;
    // The first point of a column sets both its low and its high.
    column.low = column.count == 0 ? deviation : std::min(column.low, deviation);
    column.high = column.count == 0 ? deviation : std::max(column.high, deviation);
    ++column.count;
    (locked ? column.locked : column.unlocked) = true;
    inViewLow_ = inView_ == 0 ? deviation : std::min(inViewLow_, deviation);
    inViewHigh_ = inView_ == 0 ? deviation : std::max(inViewHigh_, deviation);
    ++inView_;
    if (changed != nullptr) {
        const bool before = changed->Any();
        // An empty Changed takes this column as both ends; otherwise it widens to cover it.
        changed->first = before ? std::min(changed->first, *at) : *at;
        changed->last = before ? std::max(changed->last, *at) : *at;
    }
}

}  // namespace scan
