#pragma once

// The program's texts are written in Russian. Code without Qt marks each with Tr(context, text), and
// the application installs a lookup that gives the text in the user's language (Qt's translators);
// without one, and in tests, a text stays as written. lupdate finds Tr and LPT_TR_NOOP like Qt's own.

#include <initializer_list>
#include <string>
#include <string_view>

// A text marked for translation where only a constant fits (a table); translated where it is shown.
#define LPT_TR_NOOP(context, text) text

namespace i18n {

using Lookup = std::string (*)(const char* context, const char* text);

void SetLookup(Lookup lookup);

std::string Tr(const char* context, const char* text);

// The system's text for an error number in the program's language: the C library's text for the
// user's locale, or its English when the program speaks English (a locale whose LANGUAGE list goes
// on to another language would give that one: the C library has no English catalogue to stop at).
std::string SystemErrorText(int error);
void SetEnglishSystemTexts(bool english);

// %1 .. %9 replaced by the values, so that a translation may put them in its own order.
std::string Arg(std::string_view text, std::initializer_list<std::string_view> values);

}  // namespace i18n
