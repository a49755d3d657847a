/*
 * Parses settings text into lines that keep each line's exact text and ending, plus a map from
 * section to key to value. Set writes new values into those lines and appends whatever is missing,
 * so Text gives back the file with only the changed values altered. Parse rejects anything it
 * could not write back as it read it: control bytes, unclosed quotes, repeated sections or keys,
 * and keys before any section. DifferingKeys compares two sets of sections without any document.
 */
#include "settings/ini_document.h"

#include <algorithm>
#include <map>
#include <set>

namespace settings {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsCommentMark(char c) { return c == ';' || c == '#'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::size_t SkipBlanks(std::string_view text, std::size_t at) {
    while (at < text.size() && IsBlank(text[at])) {
        ++at;
    }
    return at;
}

// Control characters other than the tab make no line of a settings file (a binary file, a lone CR).
bool Printable(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass, so UTF-8 text counts as printable, while a lone CR, a NUL or a
        // DEL does not.
        return (byte >= 0x20 && byte != 0x7F) || c == '\t';
    });
}

// Nothing, or a comment, from `at` on.
bool OnlyCommentFrom(std::string_view text, std::size_t at) {
    at = SkipBlanks(text, at);
    return at == text.size() || IsCommentMark(text[at]);
}

// Where an unquoted value starting at `begin` ends: before a ; or a # after a blank, trailing blanks
// left out.
std::size_t UnquotedValueEnd(std::string_view text, std::size_t begin) {
    std::size_t end = begin;
    // A ; ends the value anywhere, but a # ends it only after a blank: "a=b#c" keeps "b#c", while
    // "a=b #c" yields "b".
    while (end < text.size() && text[end] != ';' && !(text[end] == '#' && end > 0 && IsBlank(text[end - 1]))) {
        ++end;
    }
    while (end > begin && IsBlank(text[end - 1])) {
        --end;
    }
    return end;
}

bool NeedsQuotes(std::string_view value) {
    // These values would read back differently without quotes: surrounding blanks would be
    // trimmed, a leading quote would open a quoted value, and ; or # could start a comment.
    return !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()) || value.front() == '"' ||
                              value.find_first_of(";#") != std::string_view::npos);
}

bool WritableValue(std::string_view value, bool quoted) {
    // A quoted value cannot hold a quote, since parsing ends the value at the next one. A value
    // that would need quotes is held to the same rule.
    return Printable(value) && !((quoted || NeedsQuotes(value)) && value.find('"') != std::string_view::npos);
}

bool WritableKey(std::string_view key) {
    // A key must read back as itself, so it may not contain =, which splits key from value, may
    // not have surrounding blanks, and may not start with [, ; or #, which would make the line a
    // header or a comment.
    return !key.empty() && Printable(key) && Trim(key) == key && key.find('=') == std::string_view::npos &&
           key.front() != '[' && !IsCommentMark(key.front());
}

bool WritableSection(std::string_view name) {
    return !name.empty() && Printable(name) && Trim(name) == name && name.find(']') == std::string_view::npos;
}

}  // namespace

std::variant<IniDocument, IniError> IniDocument::Parse(std::string_view bytes) {
    IniDocument document;
    // A UTF-8 byte order mark is remembered here, and Text puts it back.
    if (bytes.substr(0, ByteOrderMark.size()) == ByteOrderMark) {
        document.byteOrderMark_ = true;
        bytes.remove_prefix(ByteOrderMark.size());
    }
    // These maps record the first line of each section and of each key, so the error for a repeat
    // can name where the name was first seen.
    std::map<std::string, int, std::less<>> sectionLines;
    std::map<std::pair<std::string, std::string>, int> keyLines;
    std::string section;
    bool inSection = false;
    int number = 0;
    while (!bytes.empty()) {
        ++number;
        Line line;
        const std::size_t newline = bytes.find('\n');
        std::string_view text = bytes.substr(0, newline);
        // The last line may lack a newline; its ending then stays empty, and Set and Text keep it
        // that way.
        bytes.remove_prefix(newline == std::string_view::npos ? bytes.size() : newline + 1);
        if (newline != std::string_view::npos) {
            line.ending = "\n";
            // A CR before the newline goes into the ending, so values never carry it and the line
            // is written back with the same ending.
            if (!text.empty() && text.back() == '\r') {
                line.ending = "\r\n";
                text.remove_suffix(1);
            }
        }
        line.text = std::string(text);
        // Line numbers count from 1 and include blank and comment lines; the error carries the
        // section read so far.
        const auto fail = [&](IniError::Kind kind) { return IniError{kind, number, 0, section, {}}; };
        if (!Printable(text)) {
            return fail(IniError::Kind::NotALine);
        }
        const std::string_view trimmed = Trim(text);
        if (trimmed.empty()) {
            line.kind = Line::Kind::Blank;
        } else if (IsCommentMark(trimmed.front())) {
            line.kind = Line::Kind::Comment;
        } else if (trimmed.front() == '[') {
            // A header may have blanks inside its brackets and a comment after them: "[ tuner ] ;
            // x" names the section tuner.
            const std::size_t open = text.find('[');
            const std::size_t close = text.find(']', open);
            if (close == std::string_view::npos || !OnlyCommentFrom(text, close + 1) ||
                Trim(text.substr(open + 1, close - open - 1)).empty()) {
                return fail(IniError::Kind::NotALine);
            }
            section = std::string(Trim(text.substr(open + 1, close - open - 1)));
            inSection = true;
            if (const auto [at, added] = sectionLines.try_emplace(section, number); !added) {
                return IniError{IniError::Kind::RepeatedSection, number, at->second, section, {}};
            }
            line.kind = Line::Kind::Section;
            line.section = section;
            // A section with no keys still gets an entry, so Set knows the file has it and adds
            // its keys under the existing header instead of writing a second header.
            document.values_[section];
        } else {
            const std::size_t equals = text.find('=');
            const std::string_view key = equals == std::string_view::npos ? std::string_view() : Trim(text.substr(0, equals));
            if (key.empty()) {
                return fail(IniError::Kind::NotALine);
            }
            if (!inSection) {
                return IniError{IniError::Kind::KeyBeforeSection, number, 0, {}, std::string(key)};
            }
            line.kind = Line::Kind::Key;
            line.section = section;
            line.key = std::string(key);
            // valueBegin and valueEnd span the value as it is written, quotes included, and that
            // span is what Replace swaps.
            line.valueBegin = SkipBlanks(text, equals + 1);
            std::string value;
            // A quoted value runs to the next quote, and only blanks or a comment may follow it; a
            // ; or # inside the quotes belongs to the value.
            if (line.valueBegin < text.size() && text[line.valueBegin] == '"') {
                const std::size_t close = text.find('"', line.valueBegin + 1);
                if (close == std::string_view::npos || !OnlyCommentFrom(text, close + 1)) {
                    IniError error = fail(IniError::Kind::OpenQuote);
                    error.key = line.key;
                    return error;
                }
                line.quoted = true;
                line.valueEnd = close + 1;
                value = std::string(text.substr(line.valueBegin + 1, close - line.valueBegin - 1));
            } else {
                line.valueEnd = UnquotedValueEnd(text, line.valueBegin);
                value = std::string(text.substr(line.valueBegin, line.valueEnd - line.valueBegin));
            }
            if (const auto [at, added] = keyLines.try_emplace({section, line.key}, number); !added) {
                return IniError{IniError::Kind::RepeatedKey, number, at->second, section, line.key};
            }
            document.values_[section][line.key] = std::move(value);
        }
        document.lines_.push_back(std::move(line));
    }
    return document;
}

int IniDocument::LineOf(std::string_view section, std::string_view key) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        const bool found = key.empty() ? line.kind == Line::Kind::Section && line.section == section
                                       : line.kind == Line::Kind::Key && line.section == section && line.key == key;
        if (found) {
            return static_cast<int>(i + 1);
        }
    }
    return 0;
}

IniDocument::Line IniDocument::KeyLine(const std::string& section, const std::string& key, const std::string& value) {
    Line line;
    line.kind = Line::Kind::Key;
    line.section = section;
    line.key = key;
    line.text = key + "=";
    // A new line starts as "key=" with an empty value at its end, so Replace builds it the same
    // way it rewrites lines that were read.
    line.valueBegin = line.valueEnd = line.text.size();
    Replace(line, value);
    return line;
}

// The new value in the old one's place. Spaces between the value and a comment after it give or take
// what the value takes or gives, so that aligned comments stay aligned (one blank at least).
void IniDocument::Replace(Line& line, const std::string& value) {
    const bool quoted = line.quoted || NeedsQuotes(value);
    const std::string written = quoted ? "\"" + value + "\"" : value;
    std::string rest = line.text.substr(line.valueEnd);
    // For "f=5   ; MHz" set to 100: spaces is 3, the old length 1, the new length 3, so the gap is
    // max(1, 3+1-3) = 1, giving "f=100 ; MHz". Setting it back to 5 gives max(1, 1+3-1) = 3, which
    // restores the alignment.
    const std::size_t spaces = rest.find_first_not_of(' ');
    if (spaces != std::string::npos && IsCommentMark(rest[spaces])) {
        const auto oldLength = static_cast<std::ptrdiff_t>(line.valueEnd - line.valueBegin);
        const auto newLength = static_cast<std::ptrdiff_t>(written.size());
        // A # needs a blank before it to be read as a comment, while a ; that sat right after the
        // value may stay there.
        const std::ptrdiff_t least = (spaces > 0 || rest[spaces] == '#' || oldLength == 0) ? 1 : 0;
        const std::ptrdiff_t gap = std::max(least, static_cast<std::ptrdiff_t>(spaces) + oldLength - newLength);
        rest = std::string(static_cast<std::size_t>(gap), ' ') + rest.substr(spaces);
    }
    line.text = line.text.substr(0, line.valueBegin) + written + rest;
    line.valueEnd = line.valueBegin + written.size();
    line.quoted = quoted;
}

const IniDocument::Line* IniDocument::FindKey(std::string_view section, std::string_view key) const {
    const auto found = std::find_if(lines_.begin(), lines_.end(), [&](const Line& line) {
        return line.kind == Line::Kind::Key && line.section == section && line.key == key;
    });
    return found == lines_.end() ? nullptr : &*found;
}

std::optional<Unwritable> IniDocument::Set(const Sections& sections) {
    // Every name and value is checked first: a refusal leaves the document as it was.
    for (const auto& [section, values] : sections) {
        for (const auto& [key, value] : values) {
            const Line* line = FindKey(section, key);
            // When the key is already in the file, quoting is judged by that line's quotes, since
            // Replace keeps them.
            if (!WritableSection(section) || !WritableKey(key) || !WritableValue(value, line != nullptr && line->quoted)) {
                return Unwritable{section, key};
            }
        }
    }

    // Values that changed, in place; and where each section of the file ends: at its last key, or at
    // its header when it has none.
    std::map<std::string, std::size_t, std::less<>> sectionEnds;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        Line& line = lines_[i];
        if (line.kind != Line::Kind::Section && line.kind != Line::Kind::Key) {
            continue;
        }
        // Each header or key line moves its section's end forward, so new keys go after the last
        // key, before any comments that follow it.
        sectionEnds[line.section] = i;
        const auto section = sections.find(line.section);
        if (line.kind == Line::Kind::Key && section != sections.end()) {
            const auto value = section->second.find(line.key);
            // A value equal to the one read is left alone, text and quoting included.
            if (value != section->second.end() && value->second != values_[line.section][line.key]) {
                Replace(line, value->second);
            }
        }
    }
    // Inverting the map to line index and section lets the copy loop below insert new keys right
    // after that line.
    std::map<std::size_t, std::string_view> endsAt;
    for (const auto& [section, at] : sectionEnds) {
        endsAt[at] = section;
    }

    // Keys the file lacks after the last key of their section; sections it lacks at the end.
    const std::string ending = [&] {
        // New lines take the ending of the file's first line, so a CRLF file stays CRLF; a file
        // with no line break at all gets \n.
        const auto first = std::find_if(lines_.begin(), lines_.end(), [](const Line& l) { return !l.ending.empty(); });
        return first == lines_.end() ? std::string("\n") : first->ending;
    }();
    // A last line with no ending gets one while lines are appended after it, and the final line
    // then loses it again.
    const bool endsOpen = !lines_.empty() && lines_.back().ending.empty();
    std::vector<Line> lines;
    lines.reserve(lines_.size());
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        lines.push_back(std::move(lines_[i]));
        const auto end = endsAt.find(i);
        const auto section = end == endsAt.end() ? sections.end() : sections.find(end->second);
        if (section == sections.end()) {
            continue;
        }
        const KeyValues& had = values_.find(section->first)->second;
        for (const auto& [key, value] : section->second) {
            if (had.count(key) == 0) {
                lines.push_back(KeyLine(section->first, key, value));
            }
        }
    }
    for (const auto& [section, values] : sections) {
        if (values_.count(section) != 0) {
            continue;
        }
        // A blank line separates each new section from what comes before it, unless a blank line
        // is already there.
        if (!lines.empty() && lines.back().kind != Line::Kind::Blank) {
            lines.push_back(Line{});
        }
        Line header;
        header.kind = Line::Kind::Section;
        header.section = section;
        header.text = "[" + section + "]";
        lines.push_back(std::move(header));
        for (const auto& [key, value] : values) {
            lines.push_back(KeyLine(section, key, value));
        }
    }
    for (Line& line : lines) {
        if (line.ending.empty()) {
            line.ending = ending;
        }
    }
    // A file that ended without a line end still does.
    if (endsOpen) {
        lines.back().ending.clear();
    }
    lines_ = std::move(lines);
    // values_ is updated only after lines_ has been replaced, so the next Set compares against
    // what was just written.
    for (const auto& [section, values] : sections) {
        KeyValues& held = values_[section];
        for (const auto& [key, value] : values) {
            held[key] = value;
        }
    }
    return std::nullopt;
}

std::string IniDocument::Text() const {
    std::string text = byteOrderMark_ ? std::string(ByteOrderMark) : std::string();
    for (const Line& line : lines_) {
        text += line.text;
        text += line.ending;
    }
    return text;
}

std::vector<std::pair<std::string, std::string>> DifferingKeys(const Sections& a, const Sections& b) {
    std::set<std::pair<std::string, std::string>> differing;
    // compare runs in both directions, so a key present on only one side is listed too; the set
    // sorts the pairs by section, then key, and lists each pair only once.
    const auto compare = [&](const Sections& one, const Sections& other) {
        for (const auto& [section, values] : one) {
            const auto there = other.find(section);
            for (const auto& [key, value] : values) {
                if (there == other.end()) {
                    differing.emplace(section, key);
                    continue;
                }
                const auto found = there->second.find(key);
                if (found == there->second.end() || found->second != value) {
                    differing.emplace(section, key);
                }
            }
        }
    };
    compare(a, b);
    compare(b, a);
    return {differing.begin(), differing.end()};
}

}  // namespace settings
