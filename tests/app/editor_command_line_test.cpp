// varnel-comet-editor answers --help and --version on the console and opens no window;
// every other argument leaves the start as it is.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "app/command_line.h"
#include "support/run_process.h"

using namespace varnel;

TEST(EditorCommandLine, OnlyHelpAndVersionBeforeDoubleDashChangeTheStart) {
    struct Case {
        std::vector<std::string> args;
        EditorStart start;
    };
    const Case cases[] = {
        {{}, EditorStart::window},
        {{"Soft01Cmt.txt"}, EditorStart::window},
        {{"--strict", "-x", "-"}, EditorStart::window},
        {{"--", "--help"}, EditorStart::window},
        {{"--helpme", "-hV"}, EditorStart::window},
        {{"--help"}, EditorStart::help},
        {{"file", "-h"}, EditorStart::help},
        {{"--version", "--help"}, EditorStart::version},
        {{"-V"}, EditorStart::version},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(editorStartFor(c.args), c.start) << ::testing::PrintToString(c.args);
    }
}

TEST(EditorCommandLine, PrintsHelpAndVersionWithoutADisplay) {
    // With the xcb platform and no display, making the application object aborts, so a
    // clean exit shows that no window was attempted. No core file is left behind.
    const auto run = [](const char* option) {
        return test::runProcess(
            "/bin/sh",
            {"-c",
             "ulimit -c 0; exec env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb \"$0\" "
             "ignored-file \"$1\"",
             VARNEL_EDITOR_BINARY, option});
    };
    const auto help = run("--help");
    EXPECT_EQ(help.exitStatus, 0) << help.err;
    EXPECT_EQ(help.out, editorHelpText());
    EXPECT_EQ(help.err, "");
    std::istringstream lines(help.out);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(line.size(), 80u) << "wider than a terminal: " << line;
    }

    const auto version = run("-V");
    EXPECT_EQ(version.exitStatus, 0) << version.err;
    EXPECT_THAT(version.out,
                ::testing::StartsWith(std::string("varnel-comet-editor ") + VARNEL_VERSION +
                                      "\nCopyright (c) 2026 The Varnel Comet Editor authors\n"));
    EXPECT_EQ(version.out, editorVersionText());

    // The same environment without --help does try to open the window, and fails.
    const auto window = run("--strict");
    EXPECT_NE(window.exitStatus, 0);

    const auto full = test::runProcess(
        "/bin/sh", {"-c", "exec \"$0\" --version > /dev/full", VARNEL_EDITOR_BINARY});
    EXPECT_EQ(full.exitStatus, 1);
    EXPECT_EQ(full.err,
              "varnel-comet-editor: The version could not be written to the standard output: the "
              "disk is full.\n");
}
