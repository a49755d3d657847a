// Every command of the table, in its short and its long name, in the plain form and the extended
// forms after '+', ';' and '|', answered by our protocol and by Hamlib's own rigctld (its dummy rig,
// model 1, with PTT over CAT so that T and t answer): the same shape of answer, the same separators,
// and lines that end where rigctld's end. rigctld keeps the extended form on after \chk_vfo, so each
// command is followed on the same connection by a closing command, whose answer is compared too.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "remote/rigctl_commands.h"
#include "remote/rigctl_protocol.h"
#include "support/fake_rig.h"

namespace {

// Its header is found in no answer to a command of the table (their frequency is another).
constexpr const char* Closing = "+\\set_freq 123456789";

// The arguments each command is asked with: values both rigs take.
const std::map<std::string, std::string, std::less<>> Arguments = {
    {"set_freq", " 145000000"}, {"set_mode", " FM 0"},        {"set_vfo", " VFOA"},   {"set_split_vfo", " 0 VFOA"},
    {"set_ptt", " 0"},          {"set_powerstat", " 1"},       {"set_lock_mode", " 0"}, {"set_vfo_opt", " 0"},
    {"get_vfo_info", " VFOA"},
};

// Commands whose answer is a block of lines of the rig's own: only its frame is compared.
bool AnswersABlock(std::string_view name) {
    return name == "dump_state" || name == "dump_caps" || name == "get_rig_info";
}

int ConnectTo(uint16_t port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

uint16_t FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// Hamlib's rigctld with the dummy rig on a loopback port, for as long as the object lives.
class Rigctld {
public:
    Rigctld() : port_(FreePort()) {
        pid_ = fork();
        if (pid_ == 0) {
            const std::string port = std::to_string(port_);
            freopen("/dev/null", "w", stdout);
            freopen("/dev/null", "w", stderr);
            execlp("rigctld", "rigctld", "-m", "1", "-P", "RIG", "-T", "127.0.0.1", "-t", port.c_str(), nullptr);
            _exit(127);
        }
    }
    ~Rigctld() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

    // A connection once rigctld listens; -1 when it ended instead (it is not installed).
    int Connect() {
        for (;;) {
            const int fd = ConnectTo(port_);
            if (fd >= 0) {
                return fd;
            }
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                return -1;
            }
            std::this_thread::yield();
        }
    }

private:
    uint16_t port_;
    pid_t pid_ = -1;
};

// Reads until `complete` says the answer is whole, or the connection ends. Nothing in a minute is a
// failure, and then nothing more is read from that connection: it only keeps a broken rigctld from
// hanging the suite.
std::string ReadUntil(int fd, const std::function<bool(const std::string&)>& complete) {
    static bool broken = false;
    std::string text;
    char buffer[65536];
    while (!broken && !complete(text)) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, 60000) <= 0) {
            ADD_FAILURE() << "rigctld said nothing more after: " << text;
            broken = true;
            break;
        }
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

bool EndsWithClosing(const std::string& text) {
    static const std::regex closing("(^|\n)set_freq: 123456789[\\s\\S]RPRT 0\n$");
    return std::regex_search(text, closing);
}

std::string Exchange(int fd, const std::string& line) {
    const std::string sent = line + "\n" + Closing + "\n";
    EXPECT_EQ(write(fd, sent.data(), sent.size()), static_cast<ssize_t>(sent.size()));
    return ReadUntil(fd, EndsWithClosing);
}

// What an answer says, without its values: each piece between separators and line ends becomes the
// command's header as it is, "Label:" for a labelled value, "RPRT" for a report, "" for an empty
// line, or "value", followed by what ended it.
std::string PiecesShape(const std::string& answer, char separator) {
    static const std::regex header("^[a-z_]+:( .*)?$");
    static const std::regex labelled("^([A-Za-z][A-Za-z ]*): .*$");
    std::string shape;
    std::size_t at = 0;
    while (at < answer.size()) {
        std::size_t end = answer.find_first_of(std::string("\n") + separator, at);
        end = end == std::string::npos ? answer.size() : end;
        const std::string piece = answer.substr(at, end - at);
        std::string token = "value";
        if (piece.rfind("RPRT ", 0) == 0) {
            token = "RPRT";
        } else if (piece.empty()) {
            token = "";
        } else if (std::regex_match(piece, header)) {
            token = piece;
        } else if (std::smatch m; std::regex_match(piece, m, labelled)) {
            token = m[1].str() + ":";
        }
        const char ender = end < answer.size() ? answer[end] : '$';
        shape += "[" + token + "]" + (ender == '\n' ? std::string("\\n") : std::string(1, ender)) + " ";
        at = end + 1;
    }
    return shape;
}

// A block (\dump_state, \dump_caps, \get_rig_info) is the rig's own: of it only its frame counts, the
// header before it, the report after it, and whether it ends with an empty line.
std::string BlockShape(const std::string& answer, char separator, bool extended) {
    std::string rest = answer;
    std::string shape;
    if (extended) {
        const std::size_t end = rest.find_first_of(std::string("\n") + separator);
        shape += PiecesShape(rest.substr(0, end + 1), separator);
        rest.erase(0, end + 1);
    }
    std::string report;
    if (const std::size_t at = rest.rfind("RPRT "); at != std::string::npos && (at == 0 || rest[at - 1] == '\n')) {
        report = rest.substr(at);
        rest.erase(at);
    }
    const bool endsLine = !rest.empty() && rest.back() == '\n';
    const bool blank = rest.size() >= 2 && rest.compare(rest.size() - 2, 2, "\n\n") == 0;
    shape += std::string(blank ? "block+blank " : endsLine ? "block " : "block-unended ");
    return shape + PiecesShape(report, separator);
}

// The answer to a command and to the closing command after it, each in its shape.
std::string Shape(const std::string& exchange, char separator, bool block, bool extended) {
    const std::size_t closing = exchange.rfind("set_freq: 123456789");
    const std::string answer = exchange.substr(0, closing);
    const std::string closingShape = PiecesShape(exchange.substr(closing), separator);
    return (block ? BlockShape(answer, separator, extended) : PiecesShape(answer, separator)) + "| " + closingShape;
}

struct Form {
    const char* prefix;
    char separator;
};
constexpr Form Forms[] = {{"", '\n'}, {"+", '\n'}, {";", ';'}, {"|", '|'}};

TEST(RigctldShape, EveryCommandInEveryFormAnswersAsRigctldDoes) {
    Rigctld rigctld;
    const int fd = rigctld.Connect();
    ASSERT_GE(fd, 0) << "rigctld is not installed (scripts/deps.sh installs libhamlib-utils with the test set)";
    FakeRig rig;
    remote::Session ours(rig);
    int compared = 0;
    for (const remote::Command& command : remote::Commands()) {
        if (command.longName == "quit") {
            continue;  // it ends the connection: below
        }
        const auto arguments = Arguments.find(command.longName);
        if (!command.inputs.empty()) {
            ASSERT_NE(arguments, Arguments.end()) << "no arguments to ask \\" << command.longName << " with";
        }
        std::vector<std::string> names = {"\\" + std::string(command.longName)};
        if (command.shortName != '\0') {
            names.push_back(std::string(1, command.shortName));
        }
        for (const std::string& name : names) {
            for (const Form& form : Forms) {
                const std::string line =
                    form.prefix + name + (arguments != Arguments.end() ? arguments->second : std::string());
                const std::string theirs = Exchange(fd, line);
                std::string mine = ours.Respond(line + "\n").text;
                mine += ours.Respond(std::string(Closing) + "\n").text;
                const bool block = AnswersABlock(command.longName);
                const bool extended = form.prefix[0] != '\0';
                EXPECT_EQ(Shape(mine, form.separator, block, extended), Shape(theirs, form.separator, block, extended))
                    << line << "\n  ours:    " << mine << "\n  rigctld: " << theirs;
                ++compared;
            }
        }
    }
    close(fd);
    EXPECT_GT(compared, 0);

    // q in each form, on a connection of its own: "RPRT 0" without a header, then the end.
    for (const Form& form : Forms) {
        const std::string line = std::string(form.prefix) + "q\n";
        std::string theirs;
        // rigctld now and then closes a connection made just after one that quit, before reading
        // anything: such a connection is made again.
        while (theirs.empty()) {
            const int quitter = rigctld.Connect();
            ASSERT_GE(quitter, 0);
            ASSERT_EQ(write(quitter, line.data(), line.size()), static_cast<ssize_t>(line.size()));
            theirs = ReadUntil(quitter, [](const std::string&) { return false; });  // to the end
            close(quitter);
        }
        const remote::Reply mine = remote::Session(rig).Respond(line);
        EXPECT_EQ(mine.text, theirs) << line;
        EXPECT_TRUE(mine.close) << line;
    }
}

// The standard lines of \get_rig_info hold the same keys in the same places as rigctld's, and its
// CRC is the one Hamlib computes: a client that reads only those finds them as it expects.
TEST(RigctldShape, RigInfoHasRigctldsKeysInRigctldsPlacesAndItsCrc) {
    Rigctld rigctld;
    const int fd = rigctld.Connect();
    ASSERT_GE(fd, 0) << "rigctld is not installed (scripts/deps.sh installs libhamlib-utils with the test set)";
    const std::string theirs = Exchange(fd, "\\get_rig_info");
    close(fd);
    FakeRig rig;
    rig.signal = remote::Rig::Signal{true, 684800};
    const std::string mine = remote::Session(rig).Respond("\\get_rig_info\n").text;

    const auto keyLines = [](const std::string& text) {
        std::vector<std::string> lines;
        static const std::regex value("=[^ \n]*( [0-9.]+)?");  // Version=20210506 1.0.0 is one value
        std::size_t at = 0;
        for (std::size_t end = text.find('\n'); end != std::string::npos; at = end + 1, end = text.find('\n', at)) {
            const std::string line = text.substr(at, end - at);
            if (line.empty()) {
                break;
            }
            lines.push_back(std::regex_replace(line, value, "="));
        }
        return lines;
    };
    const std::vector<std::string> standard = keyLines(theirs);
    std::vector<std::string> ours = keyLines(mine);
    ASSERT_GE(ours.size(), 2u);
    EXPECT_EQ(ours[ours.size() - 2], "Lock= IFCount=");
    ours.erase(ours.end() - 2);  // the chip's own line, which rigctld's dummy has not
    EXPECT_EQ(ours, standard) << theirs;

    // Hamlib's CRC of its own answer, recomputed: the same function as ours.
    const std::size_t crcAt = theirs.find("CRC=0x");
    ASSERT_NE(crcAt, std::string::npos) << theirs;
    char expected[16];
    std::snprintf(expected, sizeof expected, "%08x", static_cast<unsigned>(remote::Crc32(theirs.substr(0, crcAt))));
    EXPECT_EQ(theirs.substr(crcAt + 6, 8), expected);
}

}  // namespace
