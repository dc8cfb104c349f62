// "-" (or /dev/stdout) as the output of convert and fetch: the bytes go to standard
// output, the same bytes a file would get, and no file named "-" appears.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <pty.h>
#include <unistd.h>
#include <filesystem>

#include "cli/varnel_comets.h"
#include "support/fixtures.h"
#include "support/local_http_server.h"
#include "support/pseudo_terminal.h"
#include "support/temp_dir.h"

using namespace varnel;
using test::readBytes;
using test::TempDir;
using test::writeBytes;

namespace {

// Checks that standard output, under each of its names, gets the bytes an ordinary file would get,
// and that a refused or failed run is reported on stderr with status 1. The fixture puts one
// sample list both in a temporary folder and behind a local server, so convert and fetch start
// from the same text. The tests run the program inside that folder and compare its two streams,
// and the first also compares the folder's contents.
class StandardOutput : public ::testing::Test {
  protected:
    StandardOutput() {
        test::bypassProxies();
        writeBytes(dir.file("Soft01Cmt.txt"), test::sampleElementList());
        server.routes().Get("/Soft01Cmt.txt",
                            [](const httplib::Request&, httplib::Response& response) {
                                response.set_content(test::sampleElementList(), "text/plain");
                            });
        server.start();
    }

    // varnel-comets run in the test's folder, so that a file named "-" would show.
    test::ProcessResult inDir(std::vector<std::string> args,
                              const test::ProcessOptions& options = {}) {
        // These go before the program's own arguments: env changes to the folder and then starts
        // the binary. Relative names such as "file" or "-" are therefore looked up there, as a
        // relative path to the binary would be.
        args.insert(args.begin(), {"-C", dir.path().string(), VARNEL_COMETS_BINARY});
        return test::runProcess("/usr/bin/env", args, options);
    }

    TempDir dir;
    test::LocalHttpServer server;
};

}  // namespace

TEST_F(StandardOutput, ADashOrDevStdoutIsTheStandardOutputWithTheBytesAFileGets) {
    const std::string url = server.url("/Soft01Cmt.txt");
    const struct {
        std::vector<std::string> args;  // the output follows
        // Empty where the whole list is written. When only some comets are chosen, the count goes
        // to stderr, so that stdout carries nothing but the file.
        std::string err;                // what stderr says of standard output
    } cases[] = {
        {{"convert", "Soft01Cmt.txt"}, ""},
        {{"convert", "--name", "bopp", "Soft01Cmt.txt"},
         "varnel-comets: wrote 1 of 3 comets to standard output.\n"},
        {{"fetch", "--url", url}, ""},
        {{"fetch", "--elements-only", "--url", url}, ""},
    };
    for (const auto& c : cases) {
        std::vector<std::string> toFile = c.args;
        toFile.push_back("file");
        // A new file each time: the list is not saved over the comet file of the case before.
        std::filesystem::remove(dir.file("file"));
        const auto written = inDir(toFile);
        ASSERT_EQ(written.exitStatus, 0) << written.err;
        const std::string bytes = readBytes(dir.file("file"));
        // Two empty results would be equal as well and would prove nothing.
        ASSERT_FALSE(bytes.empty());
        for (const char* output : {"-", "/dev/stdout", "/dev/fd/1"}) {
            std::vector<std::string> args = c.args;
            args.push_back(output);
            const auto r = inDir(args);
            EXPECT_EQ(r.exitStatus, 0) << c.args[0] << " " << output << ": " << r.err;
            EXPECT_EQ(r.out, bytes) << c.args[0] << " " << output;
            EXPECT_EQ(r.err, c.err) << c.args[0] << " " << output;
        }
    }
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"Soft01Cmt.txt", "file"}));
}

TEST_F(StandardOutput, WhatCannotGoToStandardOutputLeavesItEmptyAndFails) {
    // Four characters are replaced by four, so the columns after them keep their places and only
    // this cell stops being a number.
    writeBytes(dir.file("not-numbers.txt"),
               std::string(test::sampleElementList()).replace(47, 4, "20x8"));
    const auto strict = inDir({"convert", "--strict", "not-numbers.txt", "-"});
    EXPECT_EQ(strict.exitStatus, 1);
    EXPECT_EQ(strict.out, "") << "nothing of a refused file";
    EXPECT_THAT(
        strict.err,
        ::testing::EndsWith(
            "varnel-comets: nothing was written to standard output because of --strict.\n"));

    test::ProcessOptions full;
    // Writing to this device fails as on a full disk, which tests that an error on standard output
    // is noticed and not lost at exit.
    full.output = "/dev/full";
    for (const char* output : {"-", "/dev/stdout"}) {
        const auto r = inDir({"convert", "Soft01Cmt.txt", output}, full);
        EXPECT_EQ(r.exitStatus, 1) << output;
        EXPECT_EQ(r.err,
                  "varnel-comets: The comet file could not be written to the standard output: "
                  "the disk is full.\n")
            << output;
    }

    test::PseudoTerminal terminal;
    // Skipping leaves the test at once, so the terminal part comes last, after the checks that
    // need no terminal.
    if (terminal.name().empty()) {
        GTEST_SKIP() << "no pseudo-terminal could be opened";
    }
    test::ProcessOptions toTerminal;
    toTerminal.output = terminal.name();
    // The server has no route /x, yet the message expected is the one about the terminal: the
    // output is refused before a failed download could be reported.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"convert", "Soft01Cmt.txt", "-"}, {"fetch", "--url", server.url("/x"), "-"}}) {
        const auto r = inDir(args, toTerminal);
        EXPECT_EQ(r.exitStatus, 1) << args[0];
        EXPECT_EQ(r.err,
                  "varnel-comets: a comet file is not written to a terminal: send the standard "
                  "output to a file or a pipe, or give a file name as the output.\n")
            << args[0];
    }
}
