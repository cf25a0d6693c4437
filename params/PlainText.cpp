#include "params/PlainText.h"

#include <algorithm>

namespace Quarnel {
namespace {

char ToLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::string_view Trim(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(WhiteSpace), text.size()));
    return text.substr(0, text.find_last_not_of(WhiteSpace) + 1);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, ToLower, ToLower);
}

bool ContainsIgnoringCase(std::string_view text, std::string_view word) {
    return UpToIgnoringCase(text, word).size() < text.size();
}

std::string_view UpToIgnoringCase(std::string_view text, std::string_view word) {
    const auto same = [](char a, char b) { return ToLower(a) == ToLower(b); };
    return {text.begin(), std::search(text.begin(), text.end(), word.begin(), word.end(), same)};
}

std::vector<std::string> SplitList(std::string_view list, int minimumCount) {
    std::vector<std::string> pieces;
    for (std::size_t start = 0; start < list.size();) {
        const auto comma = std::min(list.find(',', start), list.size());
        pieces.emplace_back(Trim(list.substr(start, comma - start)));
        start = comma + 1;
    }
    if (std::ssize(pieces) < minimumCount)
        pieces.resize(minimumCount);
    return pieces;
}

} // namespace Quarnel
