// The scan's CSV files read back as they were written, whatever the locale, and a damaged file is
// refused with its line.
#include <gtest/gtest.h>

#include <clocale>

#include "scan/csv.h"

namespace {

using namespace scan;

std::vector<Measurement> Sample() {
    return {Measure(88003.125L, 3941, true, 342405, 32, 10700), Measure(88028.125L, 3942, false, 128000, 32, 10700),
            Measure(160000, 6400, true, 0, 64, -10700)};
}

TEST(ScanCsv, PointsAndStationsReadBackEqual) {
    const std::vector<Measurement> points = Sample();
    std::string error;
    const auto read = ReadPointsCsv(PointsCsv(points), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, points);

    const std::vector<Station> stations = {{88003.125L, 342405, 0.15625}, {101100, 342390, -0.3125}};
    const auto readStations = ReadStationsCsv(StationsCsv(stations), error);
    ASSERT_TRUE(readStations) << error;
    EXPECT_EQ(*readStations, stations);
}

// The header names the frequency the rows hold, and reading gives it back.
TEST(ScanCsv, TheHeaderNamesTheAxis) {
    const std::vector<Measurement> points = Sample();
    const std::vector<Station> stations = {{88100, 342405, 0.15625}};
    for (const Axis axis : {Axis::Vco, Axis::Reception}) {
        const std::string name = axis == Axis::Vco ? "vco_khz," : "reception_khz,";
        const std::string pointsText = PointsCsv(points, axis);
        const std::string stationsText = StationsCsv(stations, axis);
        EXPECT_EQ(pointsText.rfind(name, 0), 0u) << pointsText;
        EXPECT_EQ(stationsText.rfind(name, 0), 0u) << stationsText;
        std::string error;
        Axis read = axis == Axis::Vco ? Axis::Reception : Axis::Vco;
        EXPECT_EQ(ReadPointsCsv(pointsText, error, &read).value_or(std::vector<Measurement>{}), points) << error;
        EXPECT_EQ(read, axis);
        read = axis == Axis::Vco ? Axis::Reception : Axis::Vco;
        EXPECT_EQ(ReadStationsCsv(stationsText, error, &read).value_or(std::vector<Station>{}), stations) << error;
        EXPECT_EQ(read, axis);
    }
    // A header that names no axis is no header of ours.
    std::string error;
    EXPECT_FALSE(ReadPointsCsv("frequency_khz,divider,locked,if_count,if_khz,deviation_khz\n", error));
    EXPECT_NE(error.find("line 1"), std::string::npos);
}

TEST(ScanCsv, NumbersKeepThePointUnderADecimalCommaLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string kept = previous != nullptr ? previous : "C";
    if (std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") == nullptr) {
        GTEST_SKIP() << "no ru_RU.UTF-8 locale";
    }
    const std::string text = PointsCsv(Sample());
    std::setlocale(LC_NUMERIC, kept.c_str());
    EXPECT_NE(text.find("88003.125000,3941,1,342405,10700.156250,0.156250"), std::string::npos) << text;
}

TEST(ScanCsv, ADamagedFileIsRefusedWithItsLine) {
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"", "the file is empty"},
        {"frequency,if\n1,2\n", "line 1 is not the header"},
        {std::string(PointsHeader) + "\n88000.000000,3520,1,342400,10700.000000,0.000000\n88025,x,1,0,0,0\n", "line 3"},
        {std::string(PointsHeader) + "\n88000,3520,2,0,0,0\n", "line 2"},  // a lock flag is 0 or 1
        {std::string(PointsHeader) + "\n88000,3520,1,0,0\n", "line 2"},    // a field short
        {std::string(PointsHeader) + "\n88000,3520,1,0,1e400,0\n", "line 2"},  // beyond a double
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ReadPointsCsv(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace
