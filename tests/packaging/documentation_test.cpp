// The manual pages and the bash completion follow the programs' own --help: every command
// and option that a help names is in the manual page and is offered by the completion,
// with the values the help lists for it. A new option without its documentation fails here.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>

#include "support/run_process.h"
#include "support/temp_dir.h"
#include "table/headings.h"

using namespace varnel;
using test::readBytes;
using test::runProcess;
using test::TempDir;
using test::writeBytes;

namespace {

using Words = std::set<std::string>;

std::string help(const std::vector<std::string>& args) {
    const auto r = runProcess(VARNEL_COMETS_BINARY, args);
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    return r.out;
}

// The commands, as the usage lines of the whole help name them.
Words commandsOf(const std::string& helpText) {
    Words commands;
    static const std::regex usageLine("\n  varnel-comets ([a-z]+)");
    for (std::sregex_iterator m(helpText.begin(), helpText.end(), usageLine), end; m != end; ++m) {
        commands.insert((*m)[1]);
    }
    return commands;
}

Words longOptionsOf(const std::string& text) {
    Words options;
    static const std::regex option("--[a-z][a-z-]*");
    for (std::sregex_iterator m(text.begin(), text.end(), option), end; m != end; ++m) {
        options.insert(m->str());
    }
    return options;
}

// "--format table|tsv|csv|json" in a help: the option and the words it takes.
std::map<std::string, Words> listedValuesOf(const std::string& text) {
    std::map<std::string, Words> values;
    static const std::regex choice("(--[a-z][a-z-]*) ([a-z0-9]+(?:\\|[a-z0-9]+)+)");
    for (std::sregex_iterator m(text.begin(), text.end(), choice), end; m != end; ++m) {
        const std::string words = (*m)[2];
        Words& set = values[(*m)[1]];
        for (std::size_t at = 0; at <= words.size();) {
            const std::size_t bar = std::min(words.find('|', at), words.size());
            set.insert(words.substr(at, bar - at));
            at = bar + 1;
        }
    }
    return values;
}

// roff writes a minus as \-, so "--as" stands as "\-\-as" in a manual page.
std::string inRoff(const std::string& option) {
    return std::regex_replace(option, std::regex("-"), "\\-");
}

bool haveBashCompletion() {
    return std::filesystem::exists(BASH_COMPLETION_SCRIPT);
}

// What bash completion offers for the words typed so far, the last one being completed,
// in `dir`. A word "=" stands where bash splits "--format=" in two.
Words complete(const std::vector<std::string>& words, const std::string& dir = "/") {
    const std::string script =
        "source \"$1\" && source \"$2\" && cd \"$3\" && shift 3 || exit 9\n"
        "COMP_WORDS=(varnel-comets \"$@\"); COMP_CWORD=$#\n"
        "COMP_LINE=\"${COMP_WORDS[*]}\"; COMP_LINE=${COMP_LINE// = /=}\n"
        "[[ ${COMP_WORDS[-1]} == = ]] && COMP_LINE=${COMP_LINE% =}=\n"
        "COMP_POINT=${#COMP_LINE}\n"
        "_varnel_comets varnel-comets \"${COMP_WORDS[-1]}\" \"${COMP_WORDS[-2]}\"\n"
        "printf '%s\\n' \"${COMPREPLY[@]}\"\n";
    std::vector<std::string> args{
        "-c",
        script,
        "complete",
        BASH_COMPLETION_SCRIPT,
        std::string(VARNEL_SOURCE_DIR) + "/packaging/varnel-comets.bash-completion",
        dir};
    args.insert(args.end(), words.begin(), words.end());
    const auto r = runProcess("/bin/bash", args);
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_EQ(r.err, "");
    Words offered;
    for (std::size_t at = 0; at < r.out.size();) {
        const std::size_t end = r.out.find('\n', at);
        if (end > at) {
            offered.insert(r.out.substr(at, end - at));
        }
        at = end + 1;
    }
    return offered;
}

}  // namespace

TEST(ManualPages, NameEveryCommandAndOptionOfTheHelp) {
    const std::string page = readBytes(VARNEL_BUILD_DIR "/packaging/man/varnel-comets.1.in");
    ASSERT_FALSE(page.empty());
    const std::string all = help({"--help"});
    const Words commands = commandsOf(all);
    EXPECT_EQ(commands, (Words{"convert", "fetch", "list", "plan"}));
    for (const std::string& command : commands) {
        EXPECT_NE(page.find("\n.B varnel-comets " + command + "\n"), std::string::npos)
            << command << " has no synopsis line in varnel-comets.1";
        EXPECT_NE(page.find("\n.B " + command + "\n"), std::string::npos)
            << command << " is not described under COMMANDS in varnel-comets.1";
        for (const std::string& option : longOptionsOf(help({command, "--help"}))) {
            EXPECT_NE(page.find(inRoff(option)), std::string::npos)
                << command << ' ' << option << " is not in varnel-comets.1";
        }
    }
    for (const std::string& option : longOptionsOf(all)) {
        EXPECT_NE(page.find(inRoff(option)), std::string::npos)
            << option << " is not in varnel-comets.1";
    }

    const std::string editorPage =
        readBytes(VARNEL_BUILD_DIR "/packaging/man/varnel-comet-editor.1.in");
    const auto editor = runProcess(VARNEL_EDITOR_BINARY, {"--help"});
    ASSERT_EQ(editor.exitStatus, 0);
    for (const std::string& option : longOptionsOf(editor.out)) {
        EXPECT_NE(editorPage.find(inRoff(option)), std::string::npos)
            << option << " is not in varnel-comet-editor.1";
    }
    // Both carry the version being built.
    EXPECT_EQ(page.find("@PROJECT_VERSION@"), std::string::npos);
    EXPECT_NE(page.find(std::string("\"varnel-comets ") + VARNEL_VERSION + "\""),
              std::string::npos);
    EXPECT_NE(editorPage.find(std::string("\"varnel-comet-editor ") + VARNEL_VERSION + "\""),
              std::string::npos);
}

TEST(ManualPages, FormatWithoutAWarning) {
    for (const char* page : {"varnel-comets.1", "varnel-comet-editor.1"}) {
        const auto r = runProcess("/usr/bin/env",
                                  {"groff", "-man", "-ww", "-z", "-Tutf8",
                                   VARNEL_BUILD_DIR "/packaging/man/" + std::string(page) + ".in"});
        if (r.exitStatus == 127) {
            GTEST_SKIP() << "groff is not installed";
        }
        EXPECT_EQ(r.exitStatus, 0) << page;
        EXPECT_EQ(r.err, "") << page;
    }
}

TEST(BashCompletion, OffersEveryCommandAndEveryOptionOfEachCommandsHelp) {
    if (!haveBashCompletion()) {
        GTEST_SKIP() << "bash-completion is not installed";
    }
    const Words commands = commandsOf(help({"--help"}));
    EXPECT_EQ(complete({""}), [&] {
        Words all = commands;
        all.insert("help");
        return all;
    }());
    EXPECT_EQ(complete({"-"}), (Words{"--help", "--version"}));
    EXPECT_EQ(complete({"help", ""}), commands);
    // Exactly the command's options, so that one taken out of the program goes from the
    // completion too; --help and -- stand in every command.
    for (const std::string& command : commands) {
        Words options = longOptionsOf(help({command, "--help"}));
        options.insert({"--help", "--"});
        EXPECT_EQ(complete({command, "--"}), options) << "varnel-comets " << command << " --";
    }
}

TEST(BashCompletion, OffersTheValuesTheHelpListsAndFileNamesElsewhere) {
    if (!haveBashCompletion()) {
        GTEST_SKIP() << "bash-completion is not installed";
    }
    std::size_t listed = 0;
    for (const std::string& command : commandsOf(help({"--help"}))) {
        for (const auto& [option, values] : listedValuesOf(help({command, "--help"}))) {
            ++listed;
            EXPECT_EQ(complete({command, option, ""}), values) << command << ' ' << option;
            EXPECT_EQ(complete({command, option, "=", ""}), values) << command << ' ' << option;
        }
    }
    EXPECT_GE(listed, 2u) << "--format and --as list their values";

    // --sort takes any heading of the listing, the widest one with --ephemeris and
    // --observe from a place; a heading of two words comes back escaped so that it stays
    // one argument.
    TempDir lists;
    writeBytes(lists.file("Soft01Cmt.txt"),
               "    1P/Halley                                  1986 02  9.4589  0.585978      "
               "0.967143  111.8657  58.8601  162.2422   5.5   8.0\n");
    const auto listing =
        runProcess(VARNEL_COMETS_BINARY,
                   {"list", "--ephemeris", "--observe", "--place", "0,0", "--format", "tsv", "-"},
                   lists.file("Soft01Cmt.txt"));
    ASSERT_EQ(listing.exitStatus, 0) << listing.err;
    Words headings;
    const std::string line = listing.out.substr(0, listing.out.find('\n'));
    for (std::size_t at = 0; at <= line.size();) {
        const std::size_t tab = std::min(line.find('\t', at), line.size());
        headings.insert(std::regex_replace(line.substr(at, tab - at), std::regex(" "), "\\ "));
        at = tab + 1;
    }
    EXPECT_EQ(complete({"list", "--sort", ""}), headings);
    EXPECT_EQ(complete({"list", "--sort", "Est"}), (Words{"Estimated\\ magnitude"}));

    TempDir dir;
    writeBytes(dir.file("Soft01Cmt.txt"), "");
    writeBytes(dir.file("comets.dat"), "");
    writeBytes(dir.file("-odd"), "");
    const std::string here = dir.path().string();
    EXPECT_EQ(complete({"list", ""}, here), (Words{"Soft01Cmt.txt", "comets.dat", "-odd"}));
    EXPECT_EQ(complete({"convert", "--strict", "So"}, here), (Words{"Soft01Cmt.txt"}));
    EXPECT_EQ(complete({"list", "--format", "tsv", "c"}, here), (Words{"comets.dat"}));
    // After -- a dash begins a file name, not an option.
    EXPECT_EQ(complete({"list", "--", "-"}, here), (Words{"-odd"}));
    EXPECT_EQ(complete({"fetch", "--url", ""}, here), Words{});
}

// The headings a listing adds, as the one definition has them: the completion offers
// exactly those, after the comet's own cells, and the manual page and the README name
// each one. A line break inside a heading (roff fills its lines) still names it.
TEST(Headings, TheCompletionAndTheDocumentsHaveTheListingsOwn) {
    Words defined;
    std::vector<std::string> added;
    for (const char* cell : columnHeadings) {
        defined.insert(std::regex_replace(std::string(cell), std::regex(" "), "\\ "));
    }
    for (const auto& group :
         {std::vector<std::string_view>(heading::ephemeris.begin(), heading::ephemeris.end()),
          std::vector<std::string_view>(heading::place.begin(), heading::place.end()),
          std::vector<std::string_view>(heading::observing.begin(), heading::observing.end())}) {
        for (std::string_view h : group) {
            added.emplace_back(h);
            defined.insert(std::regex_replace(std::string(h), std::regex(" "), "\\ "));
        }
    }
    if (haveBashCompletion()) {
        EXPECT_EQ(complete({"list", "--sort", ""}), defined);
    }
    const auto oneLine = [](const std::string& text) {
        return std::regex_replace(text, std::regex("\\s+"), " ");
    };
    const struct {
        const char* document;
        std::string text;
    } documents[] = {
        {"packaging/man/varnel-comets.1",
         oneLine(readBytes(VARNEL_SOURCE_DIR "/packaging/man/varnel-comets.1"))},
        {"README.md", oneLine(readBytes(VARNEL_SOURCE_DIR "/README.md"))},
    };
    for (const auto& d : documents) {
        ASSERT_FALSE(d.text.empty()) << d.document;
        for (const std::string& h : added) {
            EXPECT_NE(d.text.find(h), std::string::npos)
                << d.document << " does not name \"" << h << '"';
        }
    }
}
