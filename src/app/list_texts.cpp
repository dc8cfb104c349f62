// The status line's counts and matches, and the sentence on the comets of a file ticked.
#include "app/list_texts.h"

#include <algorithm>
#include <charconv>

#include "text/plural.h"
#include "text/visible_text.h"

namespace varnel::list_texts {

namespace {

// Builds the finished sentences from counts and names and keeps no state between calls. Each
// number is written by groupedCount, and the comets helper adds the noun in singular or plural, so
// grouping and wording agree from one sentence to the next. The longest sentence, in
// cometsOfFileTicked, first settles how many comets were found, then picks the wording, then
// appends a limited list of names.
constexpr const char* narrowNoBreakSpace = "\u202F";

std::string comets(std::int64_t count) {
    return groupedCount(count) + " " + plural(count, "comet", "comets");
}

}  // namespace

std::string groupedCount(std::int64_t count) {
    // The longest 64-bit value takes 19 digits and a sign, so 24 characters suffice. to_chars
    // writes no terminating zero, hence the string is built from the range up to ptr.
    char digits[24];
    const std::string plain(digits, std::to_chars(digits, digits + sizeof digits, count).ptr);
    const std::size_t sign = plain.front() == '-' ? 1 : 0;
    std::string grouped = plain.substr(0, sign);
    const std::size_t length = plain.size() - sign;
    for (std::size_t i = 0; i < length; ++i) {
        // A separator precedes a digit when the digits left are a multiple of three: in 1034 that
        // is so at i = 1, with three left. The test for 0 keeps 123 from starting with one.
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

std::string countingLine() {
    return "Counting the comets that match\u2026";
}

std::string countOutOfMemoryLine() {
    return "There was not enough memory to count the comets that match, so none was ticked "
           "or unticked; fewer nights or a shorter list take less.";
}

// The verb follows the matching count, not the total: "1 of 5 comets matches", but "2 of 5 comets
// match".
std::string matchLine(std::int64_t matching, std::int64_t cometCount) {
    return groupedCount(matching) + " of " + comets(cometCount) +
           plural(matching, " matches", " match");
}

std::string cometsOfFileTicked(std::string_view fileName, std::size_t fileComets,
                               const std::vector<std::string>& notInList, std::size_t named) {
    const std::string file = quotedText(fileName);
    if (fileComets == 0) {
        return "The file " + file + " holds no comets, so none was ticked.";
    }
    // The min keeps the unsigned subtraction from wrapping if more names are passed than the file
    // has comets.
    const std::size_t found = fileComets - std::min(notInList.size(), fileComets);
    const auto count = static_cast<std::int64_t>(fileComets);
    std::string text;
    if (found == fileComets) {
        text = (fileComets == 1 ? "The comet of " : "All " + comets(count) + " of ") + file +
               plural(count, " is", " are") + " in the list and ticked.";
    } else if (found == 0) {
        text = (fileComets == 1 ? "The comet of " + file + " is not"
                                : "None of the " + comets(count) + " of " + file + " is") +
               " in the list, so none was ticked.";
    } else {
        const auto listed = static_cast<std::int64_t>(found);
        text = groupedCount(listed) + " of the " + comets(count) + " of " + file +
               plural(listed, " is", " are") + " in the list and ticked.";
    }
    if (notInList.empty()) {
        return text;
    }
    text += "\n\nNot in the list: ";
    // With 5 names missing and `named` at 3, three are written out and the rest becomes "and 2
    // more".
    const std::size_t shown = std::min(named, notInList.size());
    for (std::size_t i = 0; i < shown; ++i) {
        text += (i == 0 ? "" : ", ") + notInList[i];
    }
    if (notInList.size() > shown) {
        text +=
            " and " + groupedCount(static_cast<std::int64_t>(notInList.size() - shown)) + " more";
    }
    return text + ".";
}

}  // namespace varnel::list_texts
