// --detectable and the sky's settings on the command line: which comets can really be seen
// with which instrument under which sky, and the usage errors of the settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/listed_comets.h"
#include "cli/varnel_comets.h"
#include "support/temp_dir.h"

using namespace varnel;
using test::comets;
using test::fieldsOf;
using test::fiveComets;
using test::linesOf;
using test::namesIn;
using test::readBytes;
using test::TempDir;
using test::writeBytes;

namespace {

// The ten nights from 19 December 2026 at Munich: the first comet, about magnitude 3 low in
// the evening, is seen with the eye; 2P/Encke, about 11.4, only through a telescope.
const std::vector<std::string> munichNights = {"--place",    "48.14,11.58,520", "--night",
                                               "2026-12-19", "--nights",        "10"};

std::vector<std::string> with(std::vector<std::string> first, std::vector<std::string> more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

std::vector<std::string> listedNames(const std::string& tsv) {
    std::vector<std::string> names;
    const auto lines = linesOf(tsv);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        names.push_back(fieldsOf(lines[i])[0]);
    }
    return names;
}

}  // namespace

TEST(Detectable, TheInstrumentAndTheSkyDecide) {
    TempDir dir;
    writeBytes(dir.file("list.txt"), fiveComets());
    struct Case {
        std::vector<std::string> settings;
        std::vector<std::string> seen;
    };
    const std::vector<Case> cases = {
        {{}, {"C/2026 A1 Bright"}},
        {{"--instrument", "10x50"}, {"C/2026 A1 Bright"}},
        {{"--instrument", "67x200"}, {"C/2026 A1 Bright", "2P/Encke"}},
        // The bright comet stands low in twilight: a reserve of 3 magnitudes is more than
        // it has for the eye, a city's sky takes it from the eye but not from binoculars,
        // and the least reserve lets the eye see it even under the brightest sky.
        {{"--instrument", "eye", "--reserve", "3"}, {}},
        {{"--instrument", "eye", "--sky", "18"}, {}},
        {{"--instrument", "10x50", "--sky", "18"}, {"C/2026 A1 Bright"}},
        {{"--instrument", "eye", "--reserve", "-2", "--sky", "16"}, {"C/2026 A1 Bright"}},
    };
    for (const Case& c : cases) {
        const std::string shown = c.settings.empty() ? "eye" : c.settings[1];
        const auto listed =
            comets(with({"list", "--detectable", "--format", "tsv"},
                        with(with(munichNights, c.settings), {dir.file("list.txt")})));
        ASSERT_EQ(listed.exitStatus, 0) << listed.err;
        EXPECT_EQ(listedNames(listed.out), c.seen) << shown;
        // convert writes the same comets.
        const auto converted = comets(with(
            {"convert", "--detectable", "--allow-empty"},
            with(with(munichNights, c.settings), {dir.file("list.txt"), dir.file("comets.vrn")})));
        ASSERT_EQ(converted.exitStatus, 0) << converted.err;
        EXPECT_EQ(namesIn(readBytes(dir.file("comets.vrn"))), c.seen) << shown;
    }
}

TEST(Detectable, SettingsOutsideTheirRangesAreUsageErrors) {
    TempDir dir;
    writeBytes(dir.file("list.txt"), fiveComets());
    const std::vector<std::pair<std::vector<std::string>, const char*>> cases = {
        {{"--instrument", "binoculars"}, "--instrument takes eye, or MxD"},
        {{"--instrument", "10x4"}, "--instrument takes eye, or MxD"},
        {{"--instrument", "1001x50"}, "--instrument takes eye, or MxD"},
        {{"--instrument", "10x2001"}, "--instrument takes eye, or MxD"},
        {{"--sky", "15.9"}, "--sky takes the night sky's brightness"},
        {{"--sky", "22.6"}, "--sky takes the night sky's brightness"},
        {{"--extinction", "0.04"}, "--extinction takes an extinction from 0.05 to 1"},
        {{"--extinction", "1.1"}, "--extinction takes an extinction from 0.05 to 1"},
        {{"--reserve", "-2.1"}, "--reserve takes a reserve from -2 to 5"},
        {{"--reserve", "5.5"}, "--reserve takes a reserve from -2 to 5"},
    };
    for (const auto& [settings, said] : cases) {
        const auto r = comets(with({"list", "--detectable"},
                                   with(with(munichNights, settings), {dir.file("list.txt")})));
        EXPECT_EQ(r.exitStatus, 2) << said;
        EXPECT_NE(r.err.find(said), std::string::npos) << r.err;
    }
    // Each needs a place to see from.
    for (const char* option : {"--detectable", "--sky"}) {
        std::vector<std::string> args = {"list", option};
        if (std::string(option) == "--sky") {
            args.push_back("20");
        }
        args.push_back(dir.file("list.txt"));
        const auto r = comets(args);
        EXPECT_EQ(r.exitStatus, 2) << option;
        EXPECT_NE(r.err.find(std::string(option) + " needs --place"), std::string::npos) << r.err;
    }
}
