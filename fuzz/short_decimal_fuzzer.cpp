// parseReal reads short decimals on a path of its own before from_chars; both must
// give the same double, bit for bit, and the same problem, for every text. The input
// is read as a cell text as it stands, and as the recipe of a plain decimal (a sign,
// up to 24 digits, a point anywhere), where that path lies and its edges are.

#include <bit>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "numbers/number_text.h"
#include "text/utf8.h"

namespace {

using namespace varnel;

void checkSame(std::string_view text) {
    const Converted<double> fast = parseReal(text);
    std::string_view digits = trimSpaces(text);
    Converted<double> slow{};
    if (digits.empty()) {
        slow.problem = NumberProblem::empty;
    } else if (digits.front() == '+' && digits.substr(1).starts_with('-')) {
        slow.problem = NumberProblem::notANumber;
    } else {
        slow = parseRealSlowly(digits.starts_with('+') ? digits.substr(1) : digits);
    }
    FUZZ_CHECK(fast.problem == slow.problem);
    FUZZ_CHECK(std::bit_cast<std::uint64_t>(fast.value) ==
               std::bit_cast<std::uint64_t>(slow.value));
}

// Byte 0: the sign and where the point goes; then one digit a byte.
std::string decimalFrom(std::string_view bytes) {
    std::string text;
    if (bytes.empty()) {
        return text;
    }
    const auto head = static_cast<unsigned char>(bytes[0]);
    bytes.remove_prefix(1);
    if ((head & 0x80) != 0) {
        text += '-';
    }
    std::string digits;
    for (std::size_t i = 0; i < bytes.size() && digits.size() < 24; ++i) {
        digits += static_cast<char>('0' + static_cast<unsigned char>(bytes[i]) % 10);
    }
    const std::size_t point = (head & 0x7F) % (digits.size() + 2);
    if (point <= digits.size()) {
        digits.insert(point, ".");
    }
    return text + digits;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::bytesOf(data, size);
    checkSame(bytes);
    checkSame(decimalFrom(bytes));
    return 0;
}
