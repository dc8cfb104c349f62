// The listing writes its fixed and general numbers on a quick path of its own; where
// that path takes a value, it must write what std::to_chars writes, character for
// character. Input: one byte of form and precision, then 8 bytes as the double (any
// bits: subnormals, halves, powers of ten and what rounds up to them come out of them).

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "fuzz_check.h"
#include "numbers/decimal_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 9) {
        return 0;
    }
    const bool fixed = (data[0] & 0x80U) == 0;
    const int precision =
        static_cast<int>((data[0] & 0x7FU) % 17);  // 16 lies beyond either form, to decline
    double value = 0;
    std::memcpy(&value, data + 1, sizeof value);
    if (!std::isfinite(value)) {
        return 0;
    }
    char quick[32];
    const char* end = fixed ? varnel::writeFixedQuickly(quick, value, precision)
                            : varnel::writeGeneralQuickly(quick, value, precision);
    if (!end) {
        return 0;
    }
    FUZZ_CHECK(end - quick <= 24);
    char slow[400];
    const auto r =
        std::to_chars(slow, slow + sizeof slow, value,
                      fixed ? std::chars_format::fixed : std::chars_format::general, precision);
    FUZZ_CHECK(r.ec == std::errc{});
    FUZZ_CHECK(std::string_view(quick, end) == std::string_view(slow, r.ptr));
    return 0;
}
