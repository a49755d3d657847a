// What the radio programs send in normal use, written down from their public sources in
// tests/remote/transcripts/, replayed against the server's protocol on the LC72131's model as it
// starts, and checked line by line against the answers each program needs.
//   > a line the program sends          < a line of the answer it needs
//   <~ TEXT  any lines of the answer up to and including TEXT       # a comment
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lc72131/driver.h"
#include "remote/chip_rig.h"
#include "remote/rigctl_protocol.h"

namespace {

// A host with the LC72131 in front; sending and showing are the window's business.
class ModelHost final : public remote::ChipRigHost {
public:
    ChipDriver& Front() override { return chip; }
    void Tuned(ChipDriver&, double) override {}
    void Refused(ChipDriver&, double, const tuning::EntryOutcome&) override {}
    lc72131::Driver chip;
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Replays the transcript; every difference is a failure naming the program's line.
void Replay(const std::filesystem::path& file) {
    std::ifstream in(file);
    ASSERT_TRUE(in) << file;
    ModelHost host;
    remote::ChipRig rig(host);
    remote::Session session(rig);
    std::vector<std::string> answer;  // what the server said to the last line, not yet matched
    std::string sent;
    std::size_t next = 0;
    int exchanges = 0;
    const auto finish = [&] {
        EXPECT_EQ(next, answer.size()) << file.filename() << ": more answer than the program reads after \"" << sent
                                       << "\"";
    };
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (line.rfind("> ", 0) == 0) {
            finish();
            sent = line.substr(2);
            answer = Lines(session.Respond(sent + "\n").text);
            next = 0;
            ++exchanges;
        } else if (line.rfind("<~ ", 0) == 0) {
            const std::string until = line.substr(3);
            while (next < answer.size() && answer[next] != until) {
                ++next;
            }
            EXPECT_LT(next, answer.size()) << file.filename() << ": \"" << until << "\" never came after \"" << sent << "\"";
            ++next;
        } else if (line.rfind("< ", 0) == 0) {
            const std::string expected = line.substr(2);
            EXPECT_EQ(next < answer.size() ? answer[next] : std::string("(nothing more)"), expected)
                << file.filename() << ", after \"" << sent << "\"";
            ++next;
        } else {
            ADD_FAILURE() << file.filename() << ": a line of no kind: " << line;
        }
    }
    finish();
    EXPECT_GT(exchanges, 5) << file.filename();
}

TEST(Transcripts, EachProgramGetsTheAnswersItNeeds) {
    const std::filesystem::path folder = LPTSYNTH_TRANSCRIPTS;
    for (const char* program : {"wsjtx.txt", "gpredict.txt", "fldigi.txt", "cqrlog.txt"}) {
        SCOPED_TRACE(program);
        Replay(folder / program);
    }
}

}  // namespace
