#include <gtest/gtest.h>

#include "text/case_folding.h"
#include "text/utf8.h"
#include "text/visible_text.h"
#include "text/windows1252.h"

using namespace varnel;

TEST(Utf8, TellsWellFormedFromMalformed) {
    struct Case {
        std::string bytes;
        bool valid;
    };
    const Case cases[] = {
        {"", true},
        {"plain ASCII", true},
        {"caf\xC3\xA9", true},
        {"\xE2\x82\xAC", true},       // euro sign
        {"\xF0\x9F\x98\x80", true},   // outside the basic plane
        {"caf\xE9", false},           // Windows-1252 e acute
        {"\xC0\xAF", false},          // overlong
        {"\xED\xA0\x80", false},      // surrogate
        {"\xF4\x90\x80\x80", false},  // above U+10FFFF
        {"\xE2\x82", false},          // cut short
        {"\x80", false},              // lone continuation byte
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isValidUtf8(c.bytes), c.valid) << c.bytes;
        // The same verdict, after the ASCII run of eight bytes at a time, for bytes
        // that arrive in two pieces cut anywhere, or one byte at a time.
        const std::string longer = "twelve bytes" + c.bytes + "and after";
        for (std::size_t cut = 0; cut <= longer.size(); ++cut) {
            Utf8Validator v;
            v.feed(std::string_view(longer).substr(0, cut));
            v.feed(std::string_view(longer).substr(cut));
            EXPECT_EQ(v.valid(), c.valid) << c.bytes << " cut at " << cut;
        }
        Utf8Validator byByte;
        for (char b : c.bytes) {
            byByte.feed(std::string_view(&b, 1));
        }
        EXPECT_EQ(byByte.valid(), c.valid) << c.bytes;
    }
}

TEST(Utf8, CountsCharactersNotBytes) {
    const std::string text =
        "a\xC3\xA9\xE2\x82\xAC"
        "b";  // a, e acute, euro, b
    const auto offsets = characterOffsets(text);
    EXPECT_EQ(offsets, (std::vector<std::size_t>{0, 1, 3, 6, 7}));
    // A malformed byte is one character of its own.
    EXPECT_EQ(characterOffsets("\xFFx").size(), 3u);
}

TEST(Utf8, TrimsSpacesOnly) {
    EXPECT_EQ(trimSpaces("  a b  "), "a b");
    EXPECT_EQ(trimSpaces("\ta\r"), "\ta\r");
    EXPECT_EQ(trimSpaces("    "), "");
    EXPECT_EQ(trimSpaces(""), "");
}

TEST(Windows1252, EveryByteSurvivesARoundTrip) {
    for (int b = 0; b < 256; ++b) {
        const char32_t cp = windows1252ToUnicode(static_cast<std::uint8_t>(b));
        EXPECT_EQ(unicodeToWindows1252(cp), static_cast<std::uint8_t>(b)) << "byte " << b;
    }
    EXPECT_EQ(windows1252ToUnicode(0x80), U'\u20AC');
    EXPECT_EQ(windows1252ToUnicode(0xE9), U'\u00E9');
    EXPECT_EQ(windows1252ToUtf8("caf\xE9 \x80"), "caf\xC3\xA9 \xE2\x82\xAC");
}

TEST(Windows1252, HasNoByteForCharactersOutsideIt) {
    EXPECT_FALSE(unicodeToWindows1252(U'\u0141').has_value());  // L with stroke
    EXPECT_FALSE(unicodeToWindows1252(U'\u4E2D').has_value());
    EXPECT_FALSE(unicodeToWindows1252(U'\uFFFD').has_value());
}

TEST(VisibleText, WritesOutWhatATerminalWouldActOnAndKeepsTheRest) {
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"C/2023 A3 (Tsuchinshan-ATLAS)", "C/2023 A3 (Tsuchinshan-ATLAS)"},
        {"caf\xC3\xA9 \xE2\x82\xAC \\ \"", "caf\xC3\xA9 \xE2\x82\xAC \\ \""},
        {"a\tb\nc\rd", "a\\tb\\nc\\rd"},
        {"\x1b[2J", "\\x1b[2J"},
        {std::string("\0\x07\x1a\x7f", 4), "\\x00\\x07\\x1a\\x7f"},
        {"\xC2\x9B"
         "31m",
         "\\u009b31m"},                    // the one-character form of ESC [
        {"old\xE9.bin", "old\\xe9.bin"},   // a file name in Windows-1252
        {"\xE2\x82", "\\xe2\\x82"},        // a sequence cut short
        {"\xEF\xBF\xBD", "\xEF\xBF\xBD"},  // a replacement character stays one
        // Bidirectional overrides and isolates, and their neighbours, which are shown.
        {"\xE2\x80\xAE"
         "cba",
         "\\u202ecba"},
        {"\xE2\x80\xAA\xE2\x81\xA6\xE2\x81\xA9", "\\u202a\\u2066\\u2069"},
        {"\xE2\x80\xA9\xE2\x80\xAF\xE2\x81\xAA", "\xE2\x80\xA9\xE2\x80\xAF\xE2\x81\xAA"},
        {"\xC2\x80\xC2\xA0", "\\u0080\xC2\xA0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(visibleText(c.text), c.shown) << c.shown;
    }
}

TEST(CaseFolding, FoldsEveryLetterOfWindows1252AndLeavesTheRest) {
    const struct {
        const char* text;
        const char* folded;
    } cases[] = {
        {"HALE-Bopp C/1995 O1", "hale-bopp c/1995 o1"},
        {"ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞ", "àáâãäåæçèéêëìíîïðñòóôõöøùúûüýþ"},
        {"ŠŒŽŸ", "šœžÿ"},
        {"šœžÿàþ", "šœžÿàþ"},
        {"ß", "ss"},
        {"×÷€™‰ƒ", "×÷€™‰ƒ"},          // signs, and a letter with no capital in the code page
        {"ΩЖ", "ΩЖ"},                  // letters beyond the code page stay as they are
        {"A\xff\xc3Z", "a\xff\xc3z"},  // bytes that are no UTF-8 too
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(foldCase(c.text), c.folded) << c.text;
    }
}
