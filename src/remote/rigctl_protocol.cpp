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

// One command's answer, as rigctld writes it. The plain form: its values (or block) a line each,
// and "RPRT n" after set commands and on every error. The extended form: a header naming the
// command, the VFO and the arguments as given, "Label: value" per value, then "RPRT n"; the
// separator follows the header and each value.
std::string Answer(const Command& command, std::string_view vfo, const std::vector<std::string_view>& arguments,
                   const Outcome& outcome, bool extended, char separator) {
    std::string text;
    if (extended) {
        text = std::string(command.longName) + ":";
        if (!vfo.empty()) {
            text += " " + std::string(vfo);
        }
        for (std::string_view argument : arguments) {
            text += " " + std::string(argument);
        }
        text += separator;
    }
    if (outcome.error != RigOk) {
        return text + Report(outcome.error);
    }
    text += outcome.block;
    const char end = command.valuesEndLines ? '\n' : separator;
    for (std::size_t i = 0; i < outcome.values.size(); ++i) {
        if (extended && i < command.outputs.size()) {
            text += std::string(command.outputs[i]) + ": ";
        }
        text += outcome.values[i] + end;
    }
    return extended || command.reportsSuccess ? text + Report(RigOk) : text;
}

}  // namespace

std::string Report(int error) { return "RPRT " + std::to_string(error == 0 ? 0 : -error) + "\n"; }

Reply Session::Respond(std::string_view line) {
    Reply reply;
    Reader in(line);
    while (!in.AtEnd()) {
        if (in.Peek() == '#') {
            break;  // a comment to the end of the line
        }
        if (IsExtendedPrefix(in.Peek())) {
            const char prefix = in.Take();
            extended_ = true;
            if (prefix != '+') {
                separator_ = prefix;
            }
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
            extended_ = false;
            separator_ = '\n';
            break;
        }
        std::string_view vfo;
        if (command->takesVfo && IsVfoName(in.PeekWord())) {
            vfo = in.Word();  // the one VFO, however a client names it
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
            Context context{rig_, vfo_};
            outcome = command->run(context, arguments);
        }
        if (outcome.close) {
            reply.text += Report(RigOk);  // in every form, without a header
            reply.close = true;
            break;
        }
        if (command->longName == "chk_vfo" && outcome.error == RigOk) {
            // Neither header nor "RPRT": the extended form stays on for the next command.
            reply.text += (extended_ ? "ChkVFO: " : "") + outcome.values.front() + "\n";
        } else {
            reply.text += Answer(*command, vfo, arguments, outcome, extended_, separator_);
            if (extended_ || outcome.error != RigOk) {
                extended_ = false;
                separator_ = '\n';
            }
        }
        if (separator_ != '\n') {
            reply.text += '\n';  // rigctld ends an answer that is still extended with a line end
        }
    }
    return reply;
}

}  // namespace remote
