#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "remote/rigctl_protocol.h"

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

class FakeRig : public remote::Rig {
public:
    std::optional<int64_t> FrequencyHz() override { return hz; }
    std::optional<std::string> SetFrequencyHz(double value) override {
        sets.push_back(value);
        if (refuse) {
            return std::string("off the grid");
        }
        hz = static_cast<int64_t>(value);
        return std::nullopt;
    }
    Range CurrentRange() override { return {10000000, 160000000, 25000}; }

    std::optional<int64_t> hz = 100000000;
    bool refuse = false;
    std::vector<double> sets;
};

std::string Answer(const std::string& line, FakeRig& rig) { return remote::Respond(line, rig).text; }

TEST(RigctlProtocol, AnswersWhatRealClientsAsk) {
    FakeRig rig;
    const struct {
        const char* line;
        const char* answer;
    } cases[] = {
        {"\\chk_vfo", "0\n"},
        {"v", "VFOA\n"},
        {"\\get_vfo", "VFOA\n"},
        {"V VFOA", "RPRT 0\n"},
        {"s", "0\nVFOA\n"},
        {"\\get_powerstat", "1\n"},
        {"\\get_lock_mode", "0\n"},
        {"f", "100000000\n"},
        {"f VFOA", "100000000\n"},
        {"m", "WFM\n200000\n"},
        {"M WFM 200000", "RPRT 0\n"},
        {"f\r", "100000000\n"},  // a client that ends its lines with CR LF
        {"", ""},
        {"x", "RPRT -11\n"},
        {"\\set_ptt 1", "RPRT -11\n"},
        {"T 1", "RPRT -11\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Answer(c.line, rig), c.answer) << c.line;
    }
    EXPECT_TRUE(rig.sets.empty());
}

TEST(RigctlProtocol, SetFrequencyGoesThroughTheRigAndAnswersItsVerdict) {
    FakeRig rig;
    EXPECT_EQ(Answer("F 100025000.000000", rig), "RPRT 0\n");
    EXPECT_EQ(Answer("F VFOA 14074000", rig), "RPRT 0\n");  // a VFO name before the value
    EXPECT_EQ(Answer("\\set_freq 144000000", rig), "RPRT 0\n");
    EXPECT_EQ(rig.sets, (std::vector<double>{100025000.0, 14074000.0, 144000000.0}));
    rig.refuse = true;
    EXPECT_EQ(Answer("F 100010000", rig), "RPRT -1\n");
    rig.sets.clear();
    for (const char* bad : {"F", "F abc", "F 1e999", "F nan", "F inf", "F 100 200", "F VFOA", "F 1,5"}) {
        EXPECT_EQ(Answer(bad, rig), "RPRT -1\n") << bad;
    }
    EXPECT_TRUE(rig.sets.empty());
}

TEST(RigctlProtocol, DumpStateIsAProtocolZeroBlockWithTheCurrentRangeAndStep) {
    FakeRig rig;
    const std::string state = Answer("\\dump_state", rig);
    EXPECT_THAT(state, StartsWith("0\n2\n2\n10000000.000000 160000000.000000 0x40 -1 -1 0x1 0x1\n0 0 0 0 0 0 0\n"));
    EXPECT_THAT(state, HasSubstr("\n0x40 25000\n0 0\n0x40 200000\n0 0\n"));
    EXPECT_EQ(std::count(state.begin(), state.end(), '\n'), 22);  // the lines a protocol 0 client reads
}

TEST(RigctlProtocol, QuitClosesAndAFrequencyThatCannotBeToldIsAnError) {
    FakeRig rig;
    EXPECT_TRUE(remote::Respond("q", rig).close);
    EXPECT_TRUE(remote::Respond("\\quit", rig).close);
    rig.hz.reset();
    EXPECT_EQ(Answer("f", rig), "RPRT -1\n");
}

// Random bytes and hostile lines get an answer or nothing, and never reach the rig as a frequency
// they do not spell.
TEST(RigctlProtocol, GarbageIsAnsweredWithoutHarm) {
    FakeRig rig;
    std::mt19937 random(20261217);
    for (int i = 0; i < 20000; ++i) {
        std::string line(random() % 64, '\0');
        for (char& c : line) {
            c = static_cast<char>(random() % 256);
        }
        if (i % 3 == 0) {
            line.insert(0, i % 2 == 0 ? "F " : "\\");
        }
        const remote::Reply reply = remote::Respond(line, rig);
        EXPECT_TRUE(reply.text.empty() || reply.text.back() == '\n');
    }
    for (double hz : rig.sets) {
        EXPECT_TRUE(std::isfinite(hz));
    }
}

}  // namespace
