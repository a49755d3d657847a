#include "settings/wiring.h"

namespace settings {

namespace {

const std::vector<std::string_view> DataLines = {"D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7"};
const std::vector<std::string_view> StatusLines = {"BUSY", "ACK", "PE", "SLCT", "ERROR"};

}  // namespace

KeyValues WriteWiring(const BusLines& lines) {
    return {{"ce", std::string(DataLines.at(static_cast<std::size_t>(lines.ce)))},
            {"cl", std::string(DataLines.at(static_cast<std::size_t>(lines.cl)))},
            {"di", std::string(DataLines.at(static_cast<std::size_t>(lines.di)))},
            {"do", std::string(StatusLines.at(static_cast<std::size_t>(lines.doIndex)))}};
}

std::optional<SettingError> ReadWiring(const KeyValues& values, BusLines& lines) {
    BusLines read = lines;
    Reader reader(values);
    int ce = read.ce, cl = read.cl, di = read.di, doIndex = read.doIndex;
    reader.ChoiceIndex("ce", DataLines, ce);
    reader.ChoiceIndex("cl", DataLines, cl);
    reader.ChoiceIndex("di", DataLines, di);
    reader.ChoiceIndex("do", StatusLines, doIndex);
    if (reader.Error()) {
        return reader.Error();
    }
    if (ce == cl || cl == di || di == ce) {
        const KeyValues chosen = WriteWiring({ce, cl, di, doIndex});
        return SettingError{"ce, cl, di", chosen.at("ce") + ", " + chosen.at("cl") + ", " + chosen.at("di"),
                            "three different lines of D0 to D7"};
    }
    lines = {ce, cl, di, doIndex};
    return std::nullopt;
}

}  // namespace settings
