#pragma once

// The scan plot's points, kept small and reduced to one column per pixel of the span in view: a
// column holds the lowest and the highest deviation of its points and whether any of them was locked
// or unlocked. A batch of points costs what the batch holds, whatever came before it; only a zoom or a
// new width goes over every point again. Qt-free.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace scan {

class PlotColumns {
public:
    struct Column {
        float low = 0;
        float high = 0;
        uint32_t count = 0;
        bool locked = false;    // a point of it was locked
        bool unlocked = false;  // and one was not
    };
    // The columns a batch changed, first to last; none when last < first.
    struct Changed {
        int first = 0;
        int last = -1;
        bool Any() const { return last >= first; }
    };

    // No points; the whole plot spans [lowMHz, highMHz], all of it in view. `expected` points are
    // made room for at once, so that the plot holds no more than they need.
    void Clear(double lowMHz, double highMHz, std::size_t expected = 0);
    // One point more, in no particular order.
    void Add(double mhz, double deviationKHz, bool locked, Changed& changed);

    // What is in view, over `width` columns; goes over every point.
    void SetView(double lowMHz, double highMHz, int width);
    double ViewLow() const { return viewLow_; }
    double ViewHigh() const { return viewHigh_; }
    double FullLow() const { return fullLow_; }
    double FullHigh() const { return fullHigh_; }
    int Width() const { return static_cast<int>(columns_.size()); }
    const std::vector<Column>& Columns() const { return columns_; }

    // The column of a frequency in view; nothing outside the view.
    std::optional<int> ColumnOf(double mhz) const;
    // The frequency at the middle of a column.
    double MhzAt(double column) const;

    struct Extent {
        double low;
        double high;
    };
    // The lowest and highest deviation in view; nothing while no point is in view.
    std::optional<Extent> InView() const;

    std::size_t Size() const { return samples_.size(); }
    // What the points take, not counting the columns (a few per pixel).
    std::size_t BytesHeld() const;

private:
    // Frequencies relative to the plot's low end: single precision then keeps them to a few hertz.
    struct Sample {
        float offsetMHz;
        float deviationKHz;
    };
    void Take(const Sample& sample, bool locked, Changed* changed);

    std::vector<Sample> samples_;
    std::vector<bool> locked_;
    std::vector<Column> columns_;
    double fullLow_ = 0;
    double fullHigh_ = 1;
    double viewLow_ = 0;
    double viewHigh_ = 1;
    float inViewLow_ = 0;
    float inViewHigh_ = 0;
    std::size_t inView_ = 0;
};

}  // namespace scan
