#include "i18n/translate.h"

#include <locale.h>

#include <atomic>
#include <cstring>
#include <vector>

namespace i18n {
namespace {

std::atomic<Lookup> installed{nullptr};
std::atomic<bool> englishSystemTexts{false};

}  // namespace

void SetLookup(Lookup lookup) { installed.store(lookup); }

std::string Tr(const char* context, const char* text) {
    const Lookup lookup = installed.load();
    return lookup != nullptr ? lookup(context, text) : std::string(text);
}

void SetEnglishSystemTexts(bool english) { englishSystemTexts.store(english); }

std::string SystemErrorText(int error) {
    if (englishSystemTexts.load()) {
        static const locale_t plain = newlocale(LC_ALL_MASK, "C", locale_t{});
        if (plain != locale_t{}) {
            return strerror_l(error, plain);
        }
    }
    return std::strerror(error);
}

std::string Arg(std::string_view text, std::initializer_list<std::string_view> values) {
    const std::vector<std::string_view> list(values);
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const auto index = static_cast<size_t>(text[i + 1] - '1');
            if (index < list.size()) {
                result += list[index];
                ++i;
                continue;
            }
        }
        result += text[i];
    }
    return result;
}

}  // namespace i18n
