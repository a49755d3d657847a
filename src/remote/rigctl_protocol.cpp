#include "remote/rigctl_protocol.h"

#include <cctype>
#include <utility>
#include <vector>

#include "remote/rigctl_commands.h"

namespace remote {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The punctuation that asks for the extended form with itself as the separator ('+' keeps '\n').
bool IsExtendedPrefix(char c) {
    return c == '+' || (std::ispunct(static_cast<unsigned char>(c)) && c != '\\' && c != '_' && c != '#' &&
                        c != '(' && c != ')');
}

bool IsVfoName(std::string_view word) {
    for (std::string_view name : {"VFOA", "VFOB", "VFOC", "currVFO", "VFO", "MEM", "Main", "Sub", "TX", "RX",
                                  "MainA", "MainB", "SubA", "SubB", "None"}) {
        if (word == name) {
            return true;
        }
    }
    return false;
}

class Reader {
public:
    explicit Reader(std::string_view line) : line_(line) {}

    void SkipBlanks() {
        while (pos_ < line_.size() && IsBlank(line_[pos_])) {
            ++pos_;
        }
    }
    bool AtEnd() {
        SkipBlanks();
        return pos_ >= line_.size();
    }
    char Peek() const { return line_[pos_]; }
    char Take() { return line_[pos_++]; }
    // The next word, up to a blank.
    std::string_view Word() {
        SkipBlanks();
        const std::size_t start = pos_;
        while (pos_ < line_.size() && !IsBlank(line_[pos_])) {
            ++pos_;
        }
        return line_.substr(start, pos_ - start);
    }
    std::string_view PeekWord() {
        const std::size_t saved = pos_;
        const std::string_view word = Word();
        pos_ = saved;
        return word;
    }

private:
    std::string_view line_;
    std::size_t pos_ = 0;
};

std::string Report(int error) { return "RPRT " + std::to_string(error == 0 ? 0 : -error) + "\n"; }

// One command's answer. The plain form: its values (or block) a line each, and "RPRT n" after set
// commands and on every error. The extended form: a header naming the command and its arguments,
// "Label: value" per value, and "RPRT n", each followed by the separator but the last.
std::string Format(const Command& command, const std::vector<std::string_view>& arguments, const Outcome& outcome,
                   std::optional<char> separator) {
    if (!separator) {
        if (outcome.error != RigOk) {
            return Report(outcome.error);
        }
        std::string text = outcome.block;
        for (const std::string& value : outcome.values) {
            text += value + "\n";
        }
        return command.reportsSuccess ? text + Report(RigOk) : text;
    }
    const char sep = *separator;
    if (command.longName == "chk_vfo") {  // no header and no report: the extended form carries on
        return "ChkVFO: " + outcome.values.front() + std::string(1, sep);
    }
    std::string text = std::string(command.longName) + ":";
    for (std::string_view argument : arguments) {
        text += " " + std::string(argument);
    }
    text += sep;
    if (outcome.error == RigOk) {
        text += outcome.block;
        for (std::size_t i = 0; i < outcome.values.size() && i < command.outputs.size(); ++i) {
            text += std::string(command.outputs[i]) + ": " + outcome.values[i] + sep;
        }
    }
    return text + Report(outcome.error);
}

}  // namespace

Reply Session::Respond(std::string_view line) {
    Reply reply;
    Reader in(line);
    while (!in.AtEnd()) {
        std::optional<char> separator = std::exchange(carriedSeparator_, std::nullopt);
        if (in.Peek() == '#') {
            break;  // a comment to the end of the line
        }
        if (IsExtendedPrefix(in.Peek())) {
            const char prefix = in.Take();
            separator = prefix == '+' ? '\n' : prefix;
            if (in.AtEnd()) {
                break;
            }
        }
        const Command* command = nullptr;
        if (in.Peek() == '\\') {
            in.Take();
            command = FindLongCommand(in.Word());
        } else {
            command = FindShortCommand(in.Take());
        }
        if (command == nullptr) {
            // What follows an unknown command cannot be told from its arguments.
            reply.text += Report(RigNotAvailable);
            break;
        }
        if (command->takesVfo && IsVfoName(in.PeekWord())) {
            in.Word();  // the one VFO, however a client names it
        }
        std::vector<std::string_view> arguments;
        for (std::size_t i = 0; i < command->inputs.size(); ++i) {
            const std::string_view word = in.Word();
            if (word.empty()) {
                break;
            }
            arguments.push_back(word);
        }
        Outcome outcome;
        if (arguments.size() < command->inputs.size()) {
            outcome.error = RigInvalid;  // an argument is missing
        } else {
            outcome = command->run(rig_, arguments);
        }
        reply.text += Format(*command, arguments, outcome, separator);
        if (separator && command->longName == "chk_vfo") {
            carriedSeparator_ = separator;
        }
        if (outcome.close) {
            reply.close = true;
            break;
        }
    }
    return reply;
}

}  // namespace remote
