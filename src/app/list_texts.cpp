#include "app/list_texts.h"

#include <charconv>

namespace varnel::list_texts {

namespace {

constexpr const char* narrowNoBreakSpace = "\u202F";

std::string comets(std::int64_t count) {
    return groupedCount(count) + (count == 1 ? " comet" : " comets");
}

}  // namespace

std::string groupedCount(std::int64_t count) {
    char digits[24];
    const std::string plain(digits, std::to_chars(digits, digits + sizeof digits, count).ptr);
    const std::size_t sign = plain.front() == '-' ? 1 : 0;
    std::string grouped = plain.substr(0, sign);
    const std::size_t length = plain.size() - sign;
    for (std::size_t i = 0; i < length; ++i) {
        if (i != 0 && (length - i) % 3 == 0) {
            grouped += narrowNoBreakSpace;
        }
        grouped += plain[sign + i];
    }
    return grouped;
}

std::string countLine(std::int64_t cometCount, std::int64_t ticked) {
    return comets(cometCount) + ", " + groupedCount(ticked) + " ticked";
}

std::string matchLine(std::int64_t matching, std::int64_t cometCount) {
    return groupedCount(matching) + " of " + comets(cometCount) +
           (matching == 1 ? " matches" : " match");
}

}  // namespace varnel::list_texts
