#pragma once

// A settings file as the lines a person wrote: read keeping every byte (comments, blank lines, the
// order of sections and keys, the blanks around a value and the comment after it, a UTF-8 byte-order
// mark, CRLF line ends), and written back with only the values that changed put in, so that a save
// loses nothing of what was written by hand. Qt-free.
//
// The lines it reads:
//   [section]            ; a comment may follow
//   key = value          ; blanks (spaces, tabs) around both are no part of them
//   key = "value"        ; quotes keep ; and # and edge blanks in a value
//   ; a comment, or # a comment, or a blank line
// An inline comment starts at a ; anywhere outside quotes, or at a # after a blank.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "settings/key_values.h"

namespace settings {

struct IniError {
    enum class Kind {
        NotALine,          // none of [section], key=value, a comment or a blank (or a control character)
        KeyBeforeSection,  // key=value above the first [section]
        RepeatedKey,       // a key set a second time in its section
        RepeatedSection,   // a [section] that began already
        OpenQuote,         // a quoted value without its closing quote, or with more than a comment after it
    };
    Kind kind;
    int line;             // from 1
    int earlierLine = 0;  // RepeatedKey, RepeatedSection: where the first one stands
    std::string section;
    std::string key;
};

// A name or a value no INI line can hold (a line break, a control character, a quote in a value that
// needs quotes): the key it was to be written under.
struct Unwritable {
    std::string section;
    std::string key;
};

class IniDocument {
public:
    IniDocument() = default;  // an empty file

    static std::variant<IniDocument, IniError> Parse(std::string_view bytes);

    // Every section the file holds, also one without keys.
    const Sections& Values() const { return values_; }
    // The line (from 1) a section begins on, or one of its keys is set on; 0 when the file has none.
    int LineOf(std::string_view section, std::string_view key = {}) const;

    // Gives every key of `sections` its value. A changed value takes the old one's place, the rest of
    // its line as it was (a comment after it keeps its column while the blanks before it allow); a key
    // the file lacks goes after the last key of its section, a section the file lacks at the end. Keys
    // that `sections` lacks stay as they are. Nothing changes when a name or value is unwritable.
    std::optional<Unwritable> Set(const Sections& sections);

    std::string Text() const;

private:
    struct Line {
        enum class Kind { Blank, Comment, Section, Key };
        Kind kind = Kind::Blank;
        std::string text;     // without its line end
        std::string ending;   // "\n", "\r\n", or "" for a last line without one
        std::string section;  // Section: its name; Key: the section it stands in
        std::string key;
        std::size_t valueBegin = 0;  // Key: the value as written, quotes included
        std::size_t valueEnd = 0;
        bool quoted = false;
    };

    const Line* FindKey(std::string_view section, std::string_view key) const;
    static Line KeyLine(const std::string& section, const std::string& key, const std::string& value);
    static void Replace(Line& line, const std::string& value);

    std::vector<Line> lines_;
    bool byteOrderMark_ = false;
    Sections values_;
};

// The keys whose values differ between `a` and `b` (a key only one of them has counts), as
// (section, key) in order.
std::vector<std::pair<std::string, std::string>> DifferingKeys(const Sections& a, const Sections& b);

}  // namespace settings
