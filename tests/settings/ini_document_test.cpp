// The settings file as a person writes it: read with every byte kept, refused with the line that is
// wrong, and written back changing only the values that changed.
#include "settings/ini_document.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using settings::IniDocument;
using settings::IniError;
using settings::Sections;

IniDocument Parsed(const std::string& text) {
    auto parsed = IniDocument::Parse(text);
    if (const auto* error = std::get_if<IniError>(&parsed)) {
        ADD_FAILURE() << "line " << error->line << " refused in:\n" << text;
        return {};
    }
    return std::get<IniDocument>(std::move(parsed));
}

TEST(IniDocument, ReadsWhatAPersonWritesAndKeepsEveryByte) {
    const struct {
        const char* what;
        std::string text;
        Sections values;
    } cases[] = {
        {"comments and blank lines",
         "; my receiver: do not change the wiring\n\n[wiring]\n# CE on the first line\nce=D0\n\n",
         {{"wiring", {{"ce", "D0"}}}}},
        {"inline comments",
         "[lc72131]\ndivider=1000 ; 25 MHz\nmode=FMIN;no blank before it\nstep_khz=12.5 # after a blank\n",
         {{"lc72131", {{"divider", "1000"}, {"mode", "FMIN"}, {"step_khz", "12.5"}}}}},
        {"a tab before the comment", "[lc72131]\ndivider=1000\t; 25 MHz\n", {{"lc72131", {{"divider", "1000"}}}}},
        {"tabs around everything", "\t[lc72131]\t\n\tdivider\t=\t1000\t\n", {{"lc72131", {{"divider", "1000"}}}}},
        {"a byte-order mark", "\xEF\xBB\xBF[wiring]\nce=D0\n", {{"wiring", {{"ce", "D0"}}}}},
        {"CRLF line ends", "[wiring]\r\nce=D0 ; first\r\n\r\n", {{"wiring", {{"ce", "D0"}}}}},
        {"no line end at the end", "[wiring]\nce=D0", {{"wiring", {{"ce", "D0"}}}}},
        {"a comment after a header, blanks in its brackets", "[ wiring ] ; the lines\nce=D0\n",
         {{"wiring", {{"ce", "D0"}}}}},
        {"quotes", "[x]\na=\"v ; not a comment #\" ; a comment\nb=\"\"\nc = \" edge \"\n",
         {{"x", {{"a", "v ; not a comment #"}, {"b", ""}, {"c", " edge "}}}}},
        {"# without a blank, = and a quote inside a value", "[x]\na=b#c\nb=c=d\nc=say \"hi\"\n",
         {{"x", {{"a", "b#c"}, {"b", "c=d"}, {"c", "say \"hi\""}}}}},
        {"empty values", "[x]\na=\nb=   ; nothing\n", {{"x", {{"a", ""}, {"b", ""}}}}},
        {"a section without keys", "[lm7001]\n; later\n", {{"lm7001", {}}}},
        {"the same key in two sections, names as written", "[a]\nMode=1\n[b]\nMode=2\n",
         {{"a", {{"Mode", "1"}}}, {"b", {{"Mode", "2"}}}}},
        {"UTF-8 in comments and values", "; мой приёмник\n[x]\na=ф ; 25 МГц\n", {{"x", {{"a", "ф"}}}}},
        {"an empty file", "", {}},
    };
    for (const auto& c : cases) {
        const IniDocument document = Parsed(c.text);
        EXPECT_EQ(document.Values(), c.values) << c.what;
        EXPECT_EQ(document.Text(), c.text) << c.what;
    }
}

TEST(IniDocument, RefusesWhatIsNoSettingsFileNamingTheLines) {
    using K = IniError::Kind;
    const struct {
        std::string text;
        K kind;
        int line;
        int earlierLine;
        const char* section;
        const char* key;
    } cases[] = {
        {"[x]\njunk\n", K::NotALine, 2, 0, "x", ""},
        {"[x]\n = 1\n", K::NotALine, 2, 0, "x", ""},
        {"[x\n", K::NotALine, 1, 0, "", ""},
        {"[ ]\n", K::NotALine, 1, 0, "", ""},
        {"[x] junk\n", K::NotALine, 1, 0, "", ""},
        {"[x]\na=1\x01\n", K::NotALine, 2, 0, "x", ""},
        {std::string("[x]\na=1\0\n", 9), K::NotALine, 2, 0, "x", ""},
        {"[x]\na=1\rb=2\n", K::NotALine, 2, 0, "x", ""},
        {"[x]\na=1\x7F\n", K::NotALine, 2, 0, "x", ""},
        {"; top\na=1\n[x]\n", K::KeyBeforeSection, 2, 0, "", "a"},
        {"; c\n[lc72131]\ndivider=1000\n\ndivider=2000\n", K::RepeatedKey, 5, 3, "lc72131", "divider"},
        {"[lc72131]\r\ndivider = 1000\r\n\tdivider\t=1000\r\n", K::RepeatedKey, 3, 2, "lc72131", "divider"},
        {"[x]\na=1\n[y]\nb=1\n[x]\nc=1\n", K::RepeatedSection, 5, 1, "x", ""},
        {"[ x ]\n[x] ; again\n", K::RepeatedSection, 2, 1, "x", ""},
        {"[x]\na=\"open\n", K::OpenQuote, 2, 0, "x", "a"},
        {"[x]\na=\"v\" w\n", K::OpenQuote, 2, 0, "x", "a"},
    };
    for (const auto& c : cases) {
        const auto parsed = IniDocument::Parse(c.text);
        ASSERT_TRUE(std::holds_alternative<IniError>(parsed)) << c.text;
        const IniError& error = std::get<IniError>(parsed);
        EXPECT_EQ(error.kind, c.kind) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_EQ(error.earlierLine, c.earlierLine) << c.text;
        EXPECT_EQ(error.section, c.section) << c.text;
        EXPECT_EQ(error.key, c.key) << c.text;
    }
}

TEST(IniDocument, WritesBackOnlyTheValuesThatChanged) {
    const struct {
        const char* what;
        std::string before;
        Sections set;
        std::string after;
    } cases[] = {
        {"nothing changed, nothing moves",
         "\xEF\xBB\xBF; mine\r\n[b]\r\nz=1 ; one\r\n\r\n[a]\r\ny = 2\r\nx=3",
         {{"a", {{"x", "3"}, {"y", "2"}}}, {"b", {{"z", "1"}}}},
         "\xEF\xBB\xBF; mine\r\n[b]\r\nz=1 ; one\r\n\r\n[a]\r\ny = 2\r\nx=3"},
        {"an aligned comment keeps its column", "[a]\ndivider=1000          ; within\n",
         {{"a", {{"divider", "12345"}}}}, "[a]\ndivider=12345         ; within\n"},
        {"a shorter value gives its room to the comment", "[a]\ndivider=1000          ; within\n",
         {{"a", {{"divider", "7"}}}}, "[a]\ndivider=7             ; within\n"},
        {"one blank stays one", "[a]\ndivider=1000 ; 25 MHz\n", {{"a", {{"divider", "20000"}}}},
         "[a]\ndivider=20000 ; 25 MHz\n"},
        {"a tab stays a tab", "[a]\ndivider=1000\t; 25 MHz\n", {{"a", {{"divider", "20000"}}}},
         "[a]\ndivider=20000\t; 25 MHz\n"},
        {"a comment right after the value", "[a]\nmode=FMIN;c\n", {{"a", {{"mode", "AMIN-2-40"}}}},
         "[a]\nmode=AMIN-2-40;c\n"},
        {"blanks around = stay", "[a]\ndivider = 1000\n", {{"a", {{"divider", "2000"}}}}, "[a]\ndivider = 2000\n"},
        {"a quoted value stays quoted", "[a]\nmode = \"FMIN\"  ; q\n", {{"a", {{"mode", "AM"}}}},
         "[a]\nmode = \"AM\"    ; q\n"},
        {"a value that needs quotes gets them", "[a]\nx=1\n", {{"a", {{"x", "a;b"}}}}, "[a]\nx=\"a;b\"\n"},
        {"an empty value before a comment", "[a]\nx= ; c\ny= #c\n", {{"a", {{"x", "v"}, {"y", "w"}}}},
         "[a]\nx= v ; c\ny= w #c\n"},
        {"a new key after the last key of its section", "[a]\nx=1\n\n; about b\n[b]\ny=2\n",
         {{"a", {{"z", "3"}}}}, "[a]\nx=1\nz=3\n\n; about b\n[b]\ny=2\n"},
        {"a new key in a section with none", "[a] ; c\n; nothing yet\n", {{"a", {{"x", "1"}}}},
         "[a] ; c\nx=1\n; nothing yet\n"},
        {"a new section at the end, after a blank line", "[a]\nx=1\n", {{"b", {{"y", "2"}}}},
         "[a]\nx=1\n\n[b]\ny=2\n"},
        {"one blank line is enough", "[a]\nx=1\n\n", {{"b", {{"y", "2"}}}}, "[a]\nx=1\n\n[b]\ny=2\n"},
        {"new lines end as the file's do", "[a]\r\nx=1\r\n", {{"a", {{"y", "2"}}}, {"b", {{"z", "3"}}}},
         "[a]\r\nx=1\r\ny=2\r\n\r\n[b]\r\nz=3\r\n"},
        {"a file without a last line end, changed", "[a]\nx=1", {{"a", {{"x", "2"}}}}, "[a]\nx=2"},
        {"a file without a last line end, a key added", "[a]\nx=1", {{"a", {{"y", "2"}}}}, "[a]\nx=1\ny=2"},
        {"a file without a last line end, a section added", "[a]\nx=1", {{"b", {{"z", "3"}}}},
         "[a]\nx=1\n\n[b]\nz=3"},
        {"the byte-order mark stays", "\xEF\xBB\xBF[a]\nx=1\n", {{"a", {{"x", "2"}}}}, "\xEF\xBB\xBF[a]\nx=2\n"},
        {"an empty file gets every section", "", {{"a", {{"x", "1"}, {"y", "2"}}}, {"b", {{"z", "3"}}}},
         "[a]\nx=1\ny=2\n\n[b]\nz=3\n"},
        {"keys not set stay as they are", "[a]\nx=1\nold=5 ; mine\n", {{"a", {{"x", "2"}}}},
         "[a]\nx=2\nold=5 ; mine\n"},
    };
    for (const auto& c : cases) {
        IniDocument document = Parsed(c.before);
        EXPECT_EQ(document.Set(c.set), std::nullopt) << c.what;
        EXPECT_EQ(document.Text(), c.after) << c.what;
        // What it wrote reads back as what it holds, and that has every value set.
        const IniDocument reread = Parsed(document.Text());
        EXPECT_EQ(reread.Values(), document.Values()) << c.what;
        for (const auto& [section, values] : c.set) {
            for (const auto& [key, value] : values) {
                EXPECT_EQ(reread.Values().at(section).at(key), value) << c.what << ": [" << section << "] " << key;
            }
        }
    }
}

TEST(IniDocument, RefusesANameOrValueNoLineCanHoldAndChangesNothing) {
    const struct {
        Sections set;
        const char* section;
        const char* key;
    } cases[] = {
        {{{"a", {{"x", "1\n2"}}}}, "a", "x"},
        {{{"a", {{"x", "1\x01"}}}}, "a", "x"},
        {{{"a", {{"x", "1 ; \"2\""}}}}, "a", "x"},   // needs quotes, and holds one
        {{{"a", {{"q", "say \"hi\""}}}}, "a", "q"},  // quoted in the file, and holds one
        {{{"a", {{"x=y", "1"}}}}, "a", "x=y"},
        {{{"a", {{"", "1"}}}}, "a", ""},
        {{{"a", {{" x", "1"}}}}, "a", " x"},
        {{{"a", {{";x", "1"}}}}, "a", ";x"},
        {{{"a]b", {{"x", "1"}}}}, "a]b", "x"},
        {{{"", {{"x", "1"}}}}, "", "x"},
    };
    const std::string text = "[a]\nx=1\nq=\"quoted\"\n";
    for (const auto& c : cases) {
        IniDocument document = Parsed(text);
        const auto refused = document.Set(c.set);
        ASSERT_TRUE(refused.has_value()) << c.section << "/" << c.key;
        EXPECT_EQ(refused->section, c.section);
        EXPECT_EQ(refused->key, c.key);
        EXPECT_EQ(document.Text(), text);
    }
    IniDocument document = Parsed(text);
    EXPECT_EQ(document.Set({{"a", {{"x", "say \"hi\""}}}}), std::nullopt) << "an unquoted value may hold a quote";
    EXPECT_EQ(document.Text(), "[a]\nx=say \"hi\"\nq=\"quoted\"\n");
}

TEST(IniDocument, TellsTheLineOfASectionAndOfAKey) {
    IniDocument document = Parsed("\xEF\xBB\xBF; top\r\n\r\n[wiring]\r\nce=D0\r\n[lc72131]\r\nmode=FM ; bad\r\n");
    EXPECT_EQ(document.LineOf("wiring"), 3);
    EXPECT_EQ(document.LineOf("wiring", "ce"), 4);
    EXPECT_EQ(document.LineOf("lc72131", "mode"), 6);
    EXPECT_EQ(document.LineOf("lc72131", "ce"), 0);
    EXPECT_EQ(document.LineOf("lm7001"), 0);
    ASSERT_EQ(document.Set({{"wiring", {{"cl", "D1"}}}}), std::nullopt);
    EXPECT_EQ(document.LineOf("wiring", "cl"), 5);
    EXPECT_EQ(document.LineOf("lc72131", "mode"), 7) << "after the key added above it";
}

TEST(IniDocument, DifferingKeysAreThoseEitherSideHasOtherwise) {
    const Sections read = {{"a", {{"x", "1"}, {"y", "2"}}}, {"b", {{"z", "3"}}}, {"e", {}}};
    const struct {
        Sections other;
        std::vector<std::pair<std::string, std::string>> differing;
    } cases[] = {
        {read, {}},
        {{{"a", {{"x", "1"}, {"y", "2"}}}, {"b", {{"z", "3"}}}}, {}},
        {{{"a", {{"x", "9"}, {"y", "2"}}}, {"b", {{"z", "3"}}}}, {{"a", "x"}}},
        {{{"a", {{"x", "1"}}}, {"b", {{"z", "3"}, {"w", "4"}}}}, {{"a", "y"}, {"b", "w"}}},
        {{{"a", {{"x", "1"}, {"y", "2"}}}}, {{"b", "z"}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(settings::DifferingKeys(read, c.other), c.differing);
        EXPECT_EQ(settings::DifferingKeys(c.other, read), c.differing);
    }
}

}  // namespace
