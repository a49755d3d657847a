// The rigctl line protocol without a network: every command in its plain and its extended form,
// several to a line, the number forms of a frequency, the protocol-1 state dump, and garbage.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "remote/rigctl_commands.h"
#include "remote/rigctl_protocol.h"
#include "support/fake_rig.h"

namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// Each call builds a new Session, so what a session keeps (the VFO name chosen, an extended form
// carried on after \chk_vfo) starts afresh every time, while the rig's own state, such as a
// frequency set, carries over to the next call.
std::string Answer(const std::string& line, FakeRig& rig) { return remote::Session(rig).Respond(line).text; }

TEST(RigctlProtocol, EveryCommandInItsPlainForm) {
    FakeRig rig;
    const struct {
        const char* line;
        const char* answer;
    } cases[] = {
        {"\\chk_vfo", "0\n"},
        {"v", "VFOA\n"},
        {"\\get_vfo", "VFOA\n"},
        {"V VFOA", "RPRT 0\n"},
        {"V currVFO", "RPRT 0\n"},
        {"V VFOB", "RPRT 0\n"},  // the one VFO answers to every name
        {"V Sub", "RPRT 0\n"},
        {"V Sideways", "RPRT -1\n"},
        {"s", "0\nVFOA\n"},
        {"S 0 VFOA", "RPRT 0\n"},
        {"S 1 VFOB", "RPRT -11\n"},
        {"t", "0\n"},
        {"T 0", "RPRT 0\n"},
        {"T 1", "RPRT -11\n"},
        {"\\set_ptt 1", "RPRT -11\n"},
        {"\\get_powerstat", "1\n"},
        {"\\set_powerstat 1", "RPRT 0\n"},
        {"\\set_powerstat 0", "RPRT -11\n"},
        {"\\get_lock_mode", "0\nRPRT 0\n"},  // Hamlib 4.6 reads two lines here
        {"\\set_lock_mode 0", "RPRT 0\n"},
        {"\\set_vfo_opt 1", "RPRT 0\n"},
        {"f", "100000000\n"},
        {"f VFOA", "100000000\n"},
        {"f Sub", "100000000\n"},
        {"f VFOB", "100000000\n"},
        {"m", "WFM\n200000\n"},
        {"m Main", "WFM\n200000\n"},
        {"\\get_dcd", "0\n"},
        {"\\get_vfo_info VFOB", "100000000\nWFM\n200000\n0\n0\n"},
        {"\\get_vfo_info Nowhere", "RPRT -1\n"},
        {"\\get_vfo_info", "RPRT -1\n"},
        {"f\r", "100000000\n"},  // a client that ends its lines with CR LF
        {"", ""},
        {"   ", ""},
        {"# a comment", ""},
        {"x", "RPRT -11\n"},
        {"\\no_such_command", "RPRT -11\n"},
        {"q", "RPRT 0\n"},
    };
    // Each case gets its own session on the same rig. So "v" reads VFOA even right after "V VFOB",
    // since the chosen name lives only in the session that set it.
    for (const auto& c : cases) {
        EXPECT_EQ(Answer(c.line, rig), c.answer) << c.line;
    }
    // sets records each frequency the rig is asked to take. No case in this table tunes, and the
    // other set commands (V, S, T, powerstat, lock mode) never reach it.
    EXPECT_TRUE(rig.sets.empty());
}

// The cases run in order on one rig: after "+F 100025000", later reads show 100025000, and the
// refused "+F 1e99" leaves that value standing. Reordering the table changes the expected answers.
TEST(RigctlProtocol, EveryCommandInItsExtendedForm) {
    FakeRig rig;
    const struct {
        const char* line;
        const char* answer;
    } cases[] = {
        {"+f", "get_freq:\nFrequency: 100000000\nRPRT 0\n"},
        {"+\\get_freq", "get_freq:\nFrequency: 100000000\nRPRT 0\n"},
        {"+m", "get_mode:\nMode: WFM\nPassband: 200000\nRPRT 0\n"},
        {"+v", "get_vfo:\nVFO: VFOA\nRPRT 0\n"},
        {"+s", "get_split_vfo:\nSplit: 0\nTX VFO: VFOA\nRPRT 0\n"},
        {"+t", "get_ptt:\nPTT: 0\nRPRT 0\n"},
        {"+F 100025000", "set_freq: 100025000\nRPRT 0\n"},
        {"+\\set_mode WFM 0", "set_mode: WFM 0\nRPRT 0\n"},
        {"+\\get_lock_mode", "get_lock_mode:\nLocked: 0\nRPRT 0\n"},
        {"+\\get_powerstat", "get_powerstat:\nPower Status: 1\nRPRT 0\n"},
        {";\\get_powerstat", "get_powerstat:;Power Status: 1\nRPRT 0\n"},  // rigctld ends this value's line
        {"|\\get_lock_mode", "get_lock_mode:|Locked: 0\nRPRT 0\n"},
        {"+\\get_dcd", "get_dcd:\nDCD: 0\nRPRT 0\n"},
        {";\\get_vfo_info Sub", "get_vfo_info: Sub;Freq: 100025000;Mode: WFM;Width: 200000;Split: 0;SatMode: 0;RPRT 0\n"},
        {"+F Sub 100025000", "set_freq: Sub 100025000\nRPRT 0\n"},
        {";q", "RPRT 0\n"},
        {"|T 1", "set_ptt: 1|RPRT -11\n"},
        {"+T 1", "set_ptt: 1\nRPRT -11\n"},
        {"+F 1e99", "set_freq: 1e99\nRPRT -1\n"},
        {";f", "get_freq:;Frequency: 100025000;RPRT 0\n"},
        {"|m", "get_mode:|Mode: WFM|Passband: 200000|RPRT 0\n"},
        {",v", "get_vfo:,VFO: VFOA,RPRT 0\n"},
    };
    // The separator after the '+', ';', '|' or ',' sets what joins the reply's lines. ';' and '|'
    // still end the whole reply with a line end, so a client reading lines gets it at once.
    for (const auto& c : cases) {
        EXPECT_EQ(Answer(c.line, rig), c.answer) << c.line;
    }
}

TEST(RigctlProtocol, SeveralCommandsOnOneLineAreServedInTurn) {
    FakeRig rig;
    EXPECT_EQ(Answer("f m", rig), "100000000\nWFM\n200000\n");
    EXPECT_EQ(Answer("fmv", rig), "100000000\nWFM\n200000\nVFOA\n");
    EXPECT_EQ(Answer("+f +m +v", rig),
              "get_freq:\nFrequency: 100000000\nRPRT 0\nget_mode:\nMode: WFM\nPassband: 200000\nRPRT 0\n"
              "get_vfo:\nVFO: VFOA\nRPRT 0\n");
    // The set's report and the read that follows come out in the order written, and the read
    // already sees the new frequency.
    EXPECT_EQ(Answer("F 100025000 f", rig), "RPRT 0\n100025000\n");
    // Serving stops at the unknown command, so "m" after it gets no answer at all, not even an
    // error.
    EXPECT_EQ(Answer("f x m", rig), "100025000\nRPRT -11\n") << "nothing after an unknown command";
}

// As rigctld: \chk_vfo has no "RPRT" to end the extended form, so it goes on into the next command
// with its separator, and a separator other than a line end gets a line end of its own; '+' turns the
// extended form on without changing the separator.
TEST(RigctlProtocol, AnExtendedChkVfoKeepsTheNextCommandExtended) {
    // A single Session is used throughout, because the carried-over extended form is session state
    // that a new Session would lose.
    FakeRig rig;
    remote::Session session(rig);
    // No "RPRT" follows, so the extended form stays on for the next line. The plain "f" below is
    // answered extended, and the "f" after that is plain again.
    EXPECT_EQ(session.Respond("+\\chk_vfo\n").text, "ChkVFO: 0\n");
    EXPECT_EQ(session.Respond("f\n").text, "get_freq:\nFrequency: 100000000\nRPRT 0\n");
    EXPECT_EQ(session.Respond("f\n").text, "100000000\n");
    // A ';' separator gets an extra line end after "ChkVFO: 0", and the next command keeps ';'.
    EXPECT_EQ(session.Respond(";\\chk_vfo\n").text, "ChkVFO: 0\n\n");
    EXPECT_EQ(session.Respond("f\n").text, "get_freq:;Frequency: 100000000;RPRT 0\n");
    EXPECT_EQ(session.Respond("|\\chk_vfo\n").text, "ChkVFO: 0\n\n");
    // '+' keeps the '|' inherited from the \chk_vfo before it rather than switching to a line end.
    EXPECT_EQ(session.Respond("+m\n").text, "get_mode:|Mode: WFM|Passband: 200000|RPRT 0\n");
    EXPECT_EQ(session.Respond(";\\chk_vfo\n").text, "ChkVFO: 0\n\n");
    EXPECT_EQ(session.Respond("T 1\n").text, "set_ptt: 1;RPRT -11\n") << "an error ends it too";
    // After the error report the carried form is gone, so this read is plain.
    EXPECT_EQ(session.Respond("t\n").text, "0\n");
    EXPECT_EQ(session.Respond("|\\chk_vfo f\n").text, "ChkVFO: 0\n\nget_freq:|Frequency: 100000000|RPRT 0\n")
        << "on one line";
}

TEST(RigctlProtocol, EveryNumberFormOfAFrequencyReachesTheRig) {
    FakeRig rig;
    const struct {
        const char* line;
        double hz;
    } cases[] = {
        {"F 100025000", 100025000.0},
        {"F 100025000.000000", 100025000.0},        // as Hamlib sends it
        {"F  100000055", 100000055.0},              // gpredict's %10.0f, padded
        {"F 100000000.4", 100000000.4},
        {"F 1.0e8", 1e8},
        {"F 1E8", 1e8},
        {"F +144000000", 144000000.0},
        {"F 145000000,5", 145000000.5},             // a program writing in a comma locale
        {"F VFOA 14074000", 14074000.0},            // a VFO name before the value
        {"\\set_freq 144000000", 144000000.0},
    };
    for (const auto& c : cases) {
        // Clearing before each case makes sets.front() this case's value alone. ASSERT_EQ on the
        // size stops the loop before front() is read on an empty list.
        rig.sets.clear();
        EXPECT_EQ(Answer(c.line, rig), "RPRT 0\n") << c.line;
        ASSERT_EQ(rig.sets.size(), 1u) << c.line;
        EXPECT_DOUBLE_EQ(rig.sets.front(), c.hz) << c.line;
    }
    rig.sets.clear();
    // None of these may reach the rig: a missing or non-numeric value, an overflow, nan, inf, hex,
    // trailing text, or a VFO name with no value after it.
    for (const char* bad : {"F", "F abc", "F 1e999", "F nan", "F inf", "F 0x10", "F 100abc", "F VFOA"}) {
        EXPECT_EQ(Answer(bad, rig), "RPRT -1\n") << bad;
    }
    EXPECT_TRUE(rig.sets.empty());
    // Once the rig refuses, a well-formed frequency is also answered "RPRT -1".
    rig.refuse = true;
    EXPECT_EQ(Answer("F 200000000", rig), "RPRT -1\n");
}

TEST(RigctlProtocol, TheModeASetLeavesIsReportedBack) {
    FakeRig rig;
    // A passband of 0 takes the mode's own width: 15000 for FM on this rig.
    EXPECT_EQ(Answer("M FM 0", rig), "RPRT 0\n");
    EXPECT_EQ(Answer("m", rig), "FM\n15000\n");
    EXPECT_EQ(Answer("M USB 3000", rig), "RPRT 0\n");
    // A passband of -1 leaves the width as it was. The read below still shows 3000.
    EXPECT_EQ(Answer("M USB -1", rig), "RPRT 0\n");
    EXPECT_EQ(Answer("m", rig), "USB\n3000\n");
    EXPECT_EQ(Answer("M SSTV 0", rig), "RPRT -1\n");
    EXPECT_EQ(Answer("M FM", rig), "RPRT -1\n") << "a missing passband";
}

TEST(RigctlProtocol, DumpStateIsAProtocolOneBlockWithTheRangeStepAndKeys) {
    FakeRig rig;
    const std::string state = Answer("\\dump_state", rig);
    // The fourth line is the receive range the FakeRig holds, followed by the all-zero line that
    // ends the list. range_test's RangeOf reads exactly that fourth line.
    EXPECT_THAT(state, StartsWith("1\n2\n0\n10000000.000000 160000000.000000 0x40 -1 -1 0x3 0x0\n0 0 0 0 0 0 0\n"
                                  "0 0 0 0 0 0 0\n0x40 25000\n0 0\n0x40 200000\n0 0\n0\n0\n0\n0\n\n\n"));
    // Frequency and mode of VFO B (Sub) are set and read as they are, without a switch of VFOs.
    for (const char* key : {"\nvfo_ops=0x0\n", "\nptt_type=0x0\n", "\ntargetable_vfo=0x3\n", "\nhas_set_vfo=0\n",
                            "\nhas_get_vfo=0\n", "\ntimeout="}) {
        EXPECT_THAT(state, HasSubstr(key));
    }
    EXPECT_THAT(state, EndsWith("\ndone\n"));
    // set_freq must not be reported as missing. The state dump ends in "done" with no "RPRT"
    // report.
    EXPECT_THAT(state, Not(HasSubstr("has_set_freq=0")));
    EXPECT_THAT(state, Not(HasSubstr("RPRT")));
}

TEST(RigctlProtocol, ARigThatTunesNothingAdvertisesNoRange) {
    FakeRig rig;
    // With no range the receive list is empty, the fourth line is the end marker itself, and the
    // step line carries 0. Any F is then refused.
    rig.range.reset();
    const std::string state = Answer("\\dump_state", rig);
    EXPECT_THAT(state, StartsWith("1\n2\n0\n0 0 0 0 0 0 0\n0 0 0 0 0 0 0\n0x40 0\n0 0\n"));
    EXPECT_EQ(Answer("F 100000000", rig), "RPRT -1\n");
}

// rigctld's layout, line for line, with the chip's own fields after the standard ones and before the
// CRC, which covers them: a client that knows only the standard keys finds each where it was.
TEST(RigctlProtocol, RigInfoIsRigctldsLayoutWithTheChipsFieldsBeforeTheCrc) {
    FakeRig rig;
    EXPECT_EQ(Answer("M FM 0", rig), "RPRT 0\n");
    const std::string standard =
        "VFO=VFOA Freq=100000000 Mode=FM Width=15000 RX=1 TX=1\n"
        "VFO=VFOB Freq=100000000 Mode=FM Width=15000 RX=0 TX=0\n"
        "Split=0 SatMode=0\nRig=lptsynth\nApp=lptsynth\nVersion=20210506 1.0.0\n";
    // The CRC line covers every byte before it in the standard block, chip fields included. 32
    // characters hold the 16 that "CRC=0x", eight hex digits, the line end and the terminator
    // need.
    const auto crc = [](const std::string& text) {
        char line[32];
        std::snprintf(line, sizeof line, "CRC=0x%08x\n", static_cast<unsigned>(remote::Crc32(text)));
        return std::string(line);
    };
    // A blank line follows the CRC line. Without a signal reading from the rig, no Lock/IFCount
    // line appears.
    EXPECT_EQ(Answer("\\get_rig_info", rig), standard + crc(standard) + "\n") << "a chip that says nothing";

    // The chip's line goes between "Version=" and the CRC. Its bytes are part of what the CRC
    // covers, which is why the expected CRC is taken over withChip.
    rig.signal = remote::Rig::Signal{true, 684800};
    const std::string withChip = standard + "Lock=1 IFCount=684800\n";
    EXPECT_EQ(Answer("\\get_rig_info", rig), withChip + crc(withChip) + "\n");
    EXPECT_EQ(Answer("+\\get_rig_info", rig), "get_rig_info:\n" + withChip + crc(withChip) + "\nRPRT 0\n");
    // With ';' only the header is joined by the separator. The block keeps its own line ends.
    EXPECT_EQ(Answer(";\\get_rig_info", rig), "get_rig_info:;" + withChip + crc(withChip) + "\nRPRT 0\n");
    rig.signal = remote::Rig::Signal{false, 0};
    EXPECT_THAT(Answer("\\get_rig_info", rig), HasSubstr("\nLock=0 IFCount=0\nCRC=0x"));
    // With no frequency to report, the whole answer is an error and no block is sent.
    rig.hz.reset();
    EXPECT_EQ(Answer("\\get_rig_info", rig), "RPRT -1\n") << "a frequency that cannot be told";
}

TEST(RigctlProtocol, Crc32IsTheOneHamlibUses) {
    // The digits 1 to 9 are CRC-32's standard check input. An empty input gives 0.
    EXPECT_EQ(remote::Crc32("123456789"), 0xCBF43926u);  // the standard check value of CRC-32
    EXPECT_EQ(remote::Crc32(""), 0u);
}

TEST(RigctlProtocol, DcdIsWhatTheRigHears) {
    FakeRig rig;
    EXPECT_EQ(Answer("\\get_dcd", rig), "0\n");
    // \get_dcd answers what rig.heard holds, with or without a VFO name.
    rig.heard = true;
    EXPECT_EQ(Answer("\\get_dcd", rig), "1\n");
    EXPECT_EQ(Answer("\\get_dcd VFOA", rig), "1\n");
    EXPECT_EQ(Answer("|\\get_dcd", rig), "get_dcd:|DCD: 1|RPRT 0\n");
}

// The one VFO answers to every name; the name a client chose is what it reads back.
TEST(RigctlProtocol, AVfoChosenIsReportedBackAndActsOnTheOneVfo) {
    FakeRig rig;
    remote::Session session(rig);
    EXPECT_EQ(session.Respond("V Sub\n").text, "RPRT 0\n");
    EXPECT_EQ(session.Respond("v\n").text, "Sub\n");
    // All three names act on the one VFO, so reads through Sub and VFOB both return what was set
    // through Main.
    EXPECT_EQ(session.Respond("F Main 145000000 f Sub f VFOB\n").text, "RPRT 0\n145000000\n145000000\n");
    EXPECT_EQ(session.Respond("M Sub FM 0 m VFOA\n").text, "RPRT 0\nFM\n15000\n");
    // A new session starts at VFOA whatever another session chose.
    EXPECT_EQ(remote::Session(rig).Respond("v\n").text, "VFOA\n") << "each client's own choice";
}

TEST(RigctlProtocol, DumpCapsSaysReceiveOnlyWithFrequencyAndMode) {
    FakeRig rig;
    const std::string caps = Answer("\\dump_caps", rig);
    for (const char* line : {"Can set Frequency:\tY\n", "Can get Frequency:\tY\n", "Can get Mode:\tY\n",
                             "Can set PTT:\tN\n", "Can send Voice:\tN\n"}) {
        EXPECT_THAT(caps, HasSubstr(line));
    }
    // Unlike \dump_state, \dump_caps ends with a report.
    EXPECT_THAT(caps, EndsWith("RPRT 0\n"));
    EXPECT_THAT(Answer("+\\dump_caps", rig), StartsWith("dump_caps:\nCaps dump for model: 2\n"));
}

TEST(RigctlProtocol, QuitClosesAndAFrequencyThatCannotBeToldIsAnError) {
    FakeRig rig;
    // q, Q and \quit each ask the connection to close.
    EXPECT_TRUE(remote::Session(rig).Respond("q").close);
    EXPECT_TRUE(remote::Session(rig).Respond("Q").close);
    EXPECT_TRUE(remote::Session(rig).Respond("\\quit").close);
    rig.hz.reset();
    EXPECT_EQ(Answer("f", rig), "RPRT -1\n");
}

TEST(RigctlProtocol, EveryErrorIsANegativeCode) {
    FakeRig rig;
    rig.refuse = true;
    // Every command in the table is tried with no arguments, a word, negatives and small numbers,
    // on a rig that refuses every frequency.
    for (const remote::Command& command : remote::Commands()) {
        for (const char* arguments : {"", " abc", " -5 -5", " 1 1"}) {
            // A command without a one-letter form, marked by '\0', is sent by its backslash long
            // name instead.
            const std::string line =
                (command.shortName != '\0' ? std::string(1, command.shortName) : "\\" + std::string(command.longName)) +
                arguments;
            const std::string answer = Answer(line, rig);
            const auto report = answer.find("RPRT ");
            if (report != std::string::npos) {
                // Only the first report in the answer is checked: its code must be 0 or start with
                // a minus.
                EXPECT_TRUE(answer.compare(report, 6, "RPRT 0") == 0 || answer.compare(report, 6, "RPRT -") == 0)
                    << line << " -> " << answer;
            }
        }
    }
}

TEST(RigctlProtocol, TheHelpAndTheManualListEveryCommandOfTheTable) {
    const std::string help = remote::CommandHelp();
    const std::string manual = remote::CommandManual();
    for (const remote::Command& command : remote::Commands()) {
        EXPECT_THAT(help, HasSubstr("\\" + std::string(command.longName))) << command.longName;
        // The manual writes each backslash as roff's \e escape.
        EXPECT_THAT(manual, HasSubstr("\\e" + std::string(command.longName))) << command.longName;
        EXPECT_THAT(help, HasSubstr(std::string(command.help)));
    }
    EXPECT_THAT(help, HasSubstr("F, \\set_freq FREQUENCY"));
}

// Random bytes and hostile lines get an answer or nothing, and never reach the rig as a frequency
// they do not spell.
TEST(RigctlProtocol, GarbageIsAnsweredWithoutHarm) {
    FakeRig rig;
    remote::Session session(rig);
    // A fixed seed makes every run send the same bytes, so a failure can be reproduced.
    std::mt19937 random(20261217);
    for (int i = 0; i < 20000; ++i) {
        // Lines are 0 to 63 bytes of any value, including NUL, CR and LF.
        std::string line(random() % 64, '\0');
        for (char& c : line) {
            c = static_cast<char>(random() % 256);
        }
        if (i % 3 == 0) {
            // Every third line is pushed into the frequency parser or the long-name lookup. Those
            // lines alternate, so half get "F " and half get a backslash.
            line.insert(0, i % 2 == 0 ? "F " : "\\");
        }
        const remote::Reply reply = session.Respond(line);
        // Whatever the input, an answer is either empty or a complete line.
        EXPECT_TRUE(reply.text.empty() || reply.text.back() == '\n');
    }
    // Random bytes may still spell a valid frequency, so sets can be non-empty. Only values that
    // are not finite are ruled out.
    for (double hz : rig.sets) {
        EXPECT_TRUE(std::isfinite(hz));
    }
}

}  // namespace
