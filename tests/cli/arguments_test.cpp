/*
 * Checks how a command line is split into positional arguments, options with values, flags, a help
 * request and an error text. A table runs one argument list per row through parseArguments and
 * compares the whole result, so a row also shows what must stay empty. The later tests cover the
 * lookups optionValue and hasFlag on a parsed result, and the value options that withCriteria
 * adds. The parser does not stop at a fault: it keeps the first message and goes on collecting.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cli/arguments.h"

using namespace varnel;

namespace {

// One command line and all that must come of it. Options and flags are listed as often as they
// were given and in that order; an empty error means that the line was accepted.
struct ParseCase {
    const char* what;
    std::vector<std::string> args;  // the command's name first
    std::vector<std::string> positional;
    std::vector<std::pair<std::string, std::string>> options;
    std::vector<std::string> flags;
    bool help = false;
    std::string error;
};

// The options of a command that takes one value option and one flag.
Arguments parse(const std::vector<std::string>& args) {
    // The 1 is the index where parsing starts, so the command's name at index 0 never shows up
    // among the positional arguments.
    return parseArguments(args, 1, {"--format"}, {"--strict"});
}

}  // namespace

TEST(ParseArguments, SplitsOptionsFlagsAndFiles) {
    // Rows worth knowing before a change: a value option takes the next argument whatever it looks
    // like, so "--format --strict" gives the value "--strict" and no flag. After the unknown "-x"
    // the "a" is still collected, and help is still seen after an unknown option. With "--bad
    // --format" the missing value is a second fault, and the message about "--bad" stays.
    const ParseCase cases[] = {
        {"files only", {"list", "a", "b"}, {"a", "b"}, {}, {}, false, ""},
        {"value as the next argument",
         {"list", "--format", "csv", "a"},
         {"a"},
         {{"--format", "csv"}},
         {},
         false,
         ""},
        {"value after =",
         {"list", "--format=tsv", "a"},
         {"a"},
         {{"--format", "tsv"}},
         {},
         false,
         ""},
        {"empty value after =",
         {"list", "--format=", "a"},
         {"a"},
         {{"--format", ""}},
         {},
         false,
         ""},
        {"a value that looks like an option",
         {"list", "--format", "--strict"},
         {},
         {{"--format", "--strict"}},
         {},
         false,
         ""},
        // A second value would replace the first without a word: it is refused.
        {"a value option given twice",
         {"list", "--format", "csv", "--format=tsv"},
         {},
         {{"--format", "csv"}, {"--format", "tsv"}},
         {},
         false,
         "--format is given twice; it takes one value."},
        {"a flag given twice does no harm",
         {"list", "--strict", "--strict"},
         {},
         {},
         {"--strict", "--strict"},
         false,
         ""},
        {"a flag", {"list", "--strict", "a"}, {"a"}, {}, {"--strict"}, false, ""},
        {"- is standard input, not an option", {"list", "-"}, {"-"}, {}, {}, false, ""},
        {"-- ends the options",
         {"list", "--", "--strict", "-h", "--format"},
         {"--strict", "-h", "--format"},
         {},
         {},
         false,
         ""},
        {"help among other arguments", {"list", "a", "-h"}, {"a"}, {}, {}, true, ""},
        {"--help", {"list", "--help"}, {}, {}, {}, true, ""},
        {"help even with an unknown option",
         {"list", "--colour", "--help"},
         {},
         {},
         {},
         true,
         "unknown option --colour."},
        {"unknown option", {"list", "-x", "a"}, {"a"}, {}, {}, false, "unknown option -x."},
        {"a flag given a value is unknown",
         {"list", "--strict=yes"},
         {},
         {},
         {},
         false,
         "unknown option --strict=yes."},
        {"missing value",
         {"list", "--format"},
         {},
         {},
         {},
         false,
         "the option --format needs a value."},
        {"only the first fault is kept",
         {"list", "--bad", "--format"},
         {},
         {},
         {},
         false,
         "unknown option --bad."},
        {"= splits only long options", {"list", "-f=x"}, {}, {}, {}, false, "unknown option -f=x."},
        {"control characters shown visibly",
         {"list", "--\x1b[31m"},
         {},
         {},
         {},
         false,
         "unknown option --\\x1b[31m."},
    };
    for (const ParseCase& c : cases) {
        // Names the row in a failure message; the checks below do not stop the test, so one run
        // shows every row that fails.
        SCOPED_TRACE(c.what);
        const Arguments a = parse(c.args);
        EXPECT_EQ(a.positional, c.positional);
        EXPECT_EQ(a.options, c.options);
        EXPECT_EQ(a.flags, c.flags);
        EXPECT_EQ(a.help, c.help);
        EXPECT_EQ(a.error, c.error);
    }
}

// The options hold both csv and json here, and the lookup takes the later one. That a repeated
// value option also sets an error is checked in the table above, not here.
TEST(ParseArguments, TheLastValueOfAnOptionCounts) {
    const Arguments a = parse({"list", "--format", "csv", "--format=json", "--strict"});
    EXPECT_EQ(optionValue(a, "--format"), "json");
    // An absent option gives no value at all, which differs from the empty string that "--format="
    // leaves.
    EXPECT_EQ(optionValue(a, "--as"), std::nullopt);
    EXPECT_TRUE(hasFlag(a, "--strict"));
    EXPECT_FALSE(hasFlag(a, "--reverse"));
}

TEST(ParseArguments, CriteriaOptionsTakeValues) {
    // The command has no value options of its own, so --max-q and --on are known only through
    // withCriteria. Were --max-q not among them, "1.5" would not be its value and would join "in"
    // as a second file.
    const Arguments a = parseArguments({"convert", "--max-q", "1.5", "--on=2026-01-01", "in"}, 1,
                                       withCriteria({}), {});
    EXPECT_EQ(a.error, "");
    EXPECT_EQ(a.positional, std::vector<std::string>{"in"});
    EXPECT_EQ(optionValue(a, "--max-q"), "1.5");
    EXPECT_EQ(optionValue(a, "--on"), "2026-01-01");
}
