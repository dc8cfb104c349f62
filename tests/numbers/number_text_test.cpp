// Cell texts read as numbers and numbers written as texts, in any locale.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "cometfile/scaled_slope.h"
#include "numbers/number_text.h"
#include "text/utf8.h"

using namespace varnel;

TEST(NumberText, ReadsDecimalNumbersAndRefusesEverythingElse) {
    struct Case {
        const char* text;
        std::optional<double> value;
        std::optional<NumberProblem> problem;
    };
    const Case cases[] = {
        {"12.5", 12.5, std::nullopt},
        {"  -0.25  ", -0.25, std::nullopt},
        {"+3", 3, std::nullopt},
        {"1e3", 1000, std::nullopt},
        {".5", 0.5, std::nullopt},
        {"", std::nullopt, NumberProblem::empty},
        {"   ", std::nullopt, NumberProblem::empty},
        {"12,5", std::nullopt, NumberProblem::notANumber},
        {"1 000", std::nullopt, NumberProblem::notANumber},
        {"+-3", std::nullopt, NumberProblem::notANumber},
        {"++3", std::nullopt, NumberProblem::notANumber},
        {"inf", std::nullopt, NumberProblem::notANumber},
        {"nan", std::nullopt, NumberProblem::notANumber},
        {"0x10", std::nullopt, NumberProblem::notANumber},
        {"\t5", std::nullopt, NumberProblem::notANumber},
        {"1e400", std::nullopt, NumberProblem::outOfRange},
    };
    for (const Case& c : cases) {
        const Converted<double> got = parseReal(c.text);
        EXPECT_EQ(got.problem, c.problem) << c.text;
        EXPECT_EQ(got.value, c.value.value_or(0)) << c.text;
    }
}

TEST(NumberText, RoundsWholeNumbersHalfToEvenWithinInt32) {
    struct Case {
        const char* text;
        std::int32_t value;
        bool ok;
    };
    const Case cases[] = {
        {"2006.5", 2006, true},
        {"2007.5", 2008, true},
        {"2007.4999", 2007, true},
        {"-0.5", 0, true},
        {"-1.5", -2, true},
        {"2147483647", 2147483647, true},
        {"-2147483648", -2147483647 - 1, true},
        {"2147483648", 0, false},
        {"2147483647.5", 0, false},
        {"1e10", 0, false},
        {"x", 0, false},
    };
    for (const Case& c : cases) {
        const Converted<std::int32_t> got = parseWholeNumber(c.text);
        EXPECT_EQ(!got.problem, c.ok) << c.text;
        EXPECT_EQ(got.value, c.value) << c.text;
    }
}

// Sets the C library's locale for its lifetime, then puts back the one before.
class GlobalLocale {
  public:
    explicit GlobalLocale(const char* name) : before_(std::setlocale(LC_ALL, nullptr)) {
        set_ = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~GlobalLocale() { std::setlocale(LC_ALL, before_.c_str()); }
    GlobalLocale(const GlobalLocale&) = delete;
    GlobalLocale& operator=(const GlobalLocale&) = delete;
    bool set() const { return set_; }

  private:
    std::string before_;
    bool set_ = false;
};

TEST(NumberText, WritesNumbersTheSameWayInACommaLocale) {
    // A locale whose decimal separator is a comma, as QApplication would set for a
    // German user; scripts/install-deps provides it.
    const GlobalLocale german("de_DE.UTF-8");
    ASSERT_TRUE(german.set())
        << "the de_DE.UTF-8 locale is not installed: run scripts/install-deps";
    char shown[16];
    std::snprintf(shown, sizeof shown, "%g", 12.5);
    ASSERT_STREQ(shown, "12,5") << "the locale does not write decimal commas, so it proves nothing";

    EXPECT_EQ(realText(12.5), "12.5");
    EXPECT_EQ(realText(1234567.0), "1234567");
    EXPECT_EQ(slopeText(10), "4");
    EXPECT_EQ(slopeText(11), "4.4");
    EXPECT_EQ(parseReal("0.934878").value, 0.934878);
    EXPECT_EQ(parseReal("0,5").problem, NumberProblem::notANumber);
    EXPECT_EQ(integerText(-2007), "-2007");
}

TEST(NumberText, RealTextKeepsFifteenSignificantDigits) {
    EXPECT_EQ(realText(0.123456789012345678), "0.123456789012346");
    EXPECT_EQ(realText(100.0), "100");
    EXPECT_EQ(realText(1e21), "1e+21");
    EXPECT_EQ(realText(-0.0), "-0");
}

TEST(NumberText, TheLargestValuesShowAsTextsThatReadBack) {
    const double max = std::numeric_limits<double>::max();
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {max, "1.79769313486231e+308"},
        {-max, "-1.79769313486231e+308"},
        {1.79769313486231e308, "1.79769313486231e+308"},
        {1.7976931348623e308, "1.7976931348623e+308"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(realText(c.value), c.text) << c.value;
        EXPECT_FALSE(parseReal(realText(c.value)).problem) << c.value;
    }
}

namespace {

// What realText must give for any finite value: printf's "%.15g", trailing zeros
// dropped, of the value the text is shown for.
std::string fifteenDigits(double value) {
    char buffer[64];
    const auto r =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return std::string(buffer, r.ptr);
}

}  // namespace

TEST(NumberText, RealTextIsTheFifteenDigitRoundingForEveryKindOfDouble) {
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1.0,
                                  1000.0,
                                  1e15,
                                  1e14,
                                  123456789012345.0,
                                  1e-4,
                                  1e-5,
                                  0.00012345,
                                  9.5,
                                  0.1 + 0.2,
                                  1.0 / 3.0,
                                  std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::denorm_min(),
                                  std::nextafter(std::numeric_limits<double>::min(), 0.0),
                                  999999999999999.0,
                                  9999999999999999.0,
                                  99999999999999.95};
    for (int e = -12; e <= 20; ++e) {
        values.push_back(std::pow(10.0, e));
        values.push_back(-2.5 * std::pow(10.0, e));
    }
    // Any bit pattern, and the short decimals element lists are made of, with up to 17
    // digits: both the short way and the long way are met.
    std::mt19937_64 random(20261218);
    for (int i = 0; i < 200000; ++i) {
        const double any = std::bit_cast<double>(random());
        if (std::isfinite(any)) {
            values.push_back(any);
        }
        const auto digits = static_cast<double>(random() % 100000000000000000ULL);
        const int scale = static_cast<int>(random() % 40) - 25;
        values.push_back(digits * std::pow(10.0, scale));
    }
    int mismatches = 0;
    for (double v : values) {
        const double shown =
            std::fabs(v) > 1.79769313486231e308 ? std::copysign(1.79769313486231e308, v) : v;
        if (realText(v) != fifteenDigits(shown) && ++mismatches <= 5) {
            ADD_FAILURE() << std::hexfloat << v << ": " << realText(v) << " against "
                          << fifteenDigits(shown);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// parseReal reads short decimals without from_chars; every reading must be the very
// double (and the same problem) that from_chars gives, at the edges of that path too.
TEST(NumberText, ShortDecimalsReadExactlyAsFromCharsReadsThem) {
    const char* hard[] = {
        "0.1", "0.3", "0.7", "2.675", "1.005", "-0.1", "-0", "-0.0", "0", "0.", ".5", "-.5", "5.",
        ".", "-", "-.", "..5", "1.2.3", "1-2", "--1",
        // 2^53 and its neighbours: the last whole number exact in a double, and past it
        "9007199254740991", "9007199254740992", "9007199254740993", "900719925474099.3",
        "0.9007199254740993",
        // 19 digits fit the whole number, 20 do not, however many of them are zeros
        "1234567890123456789", "0000000000000000001", "00000000000000000001",
        "0.000000000000000001", "12345678901234567890",
        // 22 digits after the point is the last power of ten a double holds exactly
        "0.0000000000000000000001", "0.00000000000000000000001", "1.0000000000000000000001",
        // digits whose nearest double is only found by a correctly rounded division
        "0.2220446049250313", "4.35679719188836", "8.98846567431158", "0.000001", "13.9762",
        "335.5629", "172.3201", "37.8727", "1.277543", "0.934878", "179.769313486231",
        "2.2250738585072014", "4.9406564584124654", "0.3333333333333333",
        // what the fast path leaves to from_chars
        "1e5", "1.5E-3", "1e400", "1e-400", "inf", "nan", "0x1p3", "12,5", "1 2"};
    for (const char* text : hard) {
        const Converted<double> fast = parseReal(text);
        const Converted<double> slow = parseRealSlowly(text);
        EXPECT_EQ(fast.problem, slow.problem) << text;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(fast.value),
                  std::bit_cast<std::uint64_t>(slow.value))
            << text;
    }
    // Spaces around the number, which the short way skips in the same pass, and inside it:
    // from_chars reads the text trimmed, without its '+'.
    const char* spaced[] = {" 5",   "5 ",  "  -13.9762  ", " ",   "- 5", "+ 5",
                            " +5 ", "+5 ", " +-5",         "5 x", "5 .", "5. 5"};
    for (const char* text : spaced) {
        const Converted<double> fast = parseReal(text);
        std::string_view digits = trimSpaces(text);
        digits.remove_prefix(digits.starts_with('+') && !digits.starts_with("+-") ? 1 : 0);
        const Converted<double> slow =
            digits.empty() ? Converted<double>{0, NumberProblem::empty} : parseRealSlowly(digits);
        EXPECT_EQ(fast.problem, slow.problem) << '"' << text << '"';
        EXPECT_EQ(std::bit_cast<std::uint64_t>(fast.value),
                  std::bit_cast<std::uint64_t>(slow.value))
            << '"' << text << '"';
    }
    // Random decimals of up to 19 digits with the point anywhere, both signs.
    std::mt19937_64 random(20261218);
    for (int i = 0; i < 200'000; ++i) {
        std::string text = random() % 2 == 0 ? "-" : "";
        const auto digits = 1 + random() % 19;
        std::string number = std::to_string(random() % 10'000'000'000'000'000'000ULL);
        number = number.substr(0, std::min<std::size_t>(number.size(), digits));
        text += number.insert(random() % (number.size() + 1), ".");
        const Converted<double> fast = parseReal(text);
        const Converted<double> slow = parseRealSlowly(text);
        ASSERT_EQ(fast.problem, slow.problem) << text;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(fast.value),
                  std::bit_cast<std::uint64_t>(slow.value))
            << text;
    }
}
