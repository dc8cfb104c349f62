/*
 * Runs the fetch command against local web servers and checks the exit status, the text on
 * standard error and the bytes left on disk. The fixture serves a list of four comets, a copy of
 * it with a broken year, and a 404. Each test passes one of these addresses, or a deliberately bad
 * one, to comets() and reads the output back from a temporary folder. Successful downloads are
 * measured against what convert makes of the same list in a file, against the served text itself,
 * or against a file built by the helpers. Status 1 stands for a run that failed, 2 for wrong
 * arguments.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cli/listed_comets.h"
#include "cli/varnel_comets.h"
#include "support/fixtures.h"
#include "support/local_http_server.h"
#include "support/raw_http_server.h"
#include "support/temp_dir.h"

using namespace varnel;
using test::comets;
using test::LocalHttpServer;
using test::readBytes;
using test::TempDir;
using test::writeBytes;

namespace {

// GoogleTest builds a new fixture for each test, so no test sees the server or the files of
// another.
class Fetch : public ::testing::Test {
  protected:
    // The routes are registered before start(), so the first request already finds them.
    Fetch() {
        test::bypassProxies();
        // The handler captures this and reads list when a request arrives; list must therefore
        // outlive the server.
        server.routes().Get("/Soft01Cmt.txt",
                            [this](const httplib::Request&, httplib::Response& response) {
                                response.set_content(list, "text/plain");
                            });
        server.routes().Get(
            "/not-numbers", [this](const httplib::Request&, httplib::Response& response) {
                // list is const, so a copy is altered. Offset 47 falls in the Year of the first
                // row, and four characters replace four, so everything after them keeps its
                // column.
                response.set_content(std::string(list).replace(47, 4, "20x8"), "text/plain");
            });
        server.routes().Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
        });
        server.start();
    }

    // CRLF line ends and a Windows-1252 name, as a copy of the list may come.
    const std::string list =
        test::sampleElementList() +
        test::elementLine({"C/2025 K1 L\xE9mery", "2025", "11", "8.4000", "0.512345", "1.000012",
                           "12.3456", "45.6789", "123.4567", "9.0", "4.0"}) +
        "\r\n";
    TempDir dir;
    // Declared after list and dir, so it is destroyed before them and its handlers never refer to
    // a list that is gone.
    LocalHttpServer server;
};

}  // namespace

// convert works from a file and fetch from the download; equal bytes show that the way the list
// arrives makes no difference to the result.
TEST_F(Fetch, WritesTheSameBytesAsConvertOnTheSameList) {
    writeBytes(dir.file("Soft01Cmt.txt"), list);
    const auto converted = comets({"convert", dir.file("Soft01Cmt.txt"), dir.file("converted")});
    ASSERT_EQ(converted.exitStatus, 0) << converted.err;

    const auto fetched =
        comets({"fetch", "--url", server.url("/Soft01Cmt.txt"), dir.file("Varnel Comets")});
    EXPECT_EQ(fetched.exitStatus, 0) << fetched.err;
    EXPECT_EQ(fetched.err, "");
    EXPECT_EQ(readBytes(dir.file("Varnel Comets")), readBytes(dir.file("converted")));
    // The file is a 4-byte count and 110 bytes for each comet: 4 + 4 * 110 = 444. Without this
    // check two files that were equally short would also pass.
    EXPECT_EQ(readBytes(dir.file("Varnel Comets")).size(), 4u + 4u * 110u);
}

TEST_F(Fetch, ElementsOnlySavesTheListAsItCame) {
    // The address is joined to the option with an equals sign here, while the other tests pass it
    // as a separate argument; both forms must work.
    const auto r = comets({"fetch", "--elements-only", "--url=" + server.url("/Soft01Cmt.txt"),
                           dir.file("Soft01Cmt.txt")});
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    // Comparing raw bytes covers the CRLF line ends and the \xE9 in the name: the text is neither
    // recoded nor given other line ends.
    EXPECT_EQ(readBytes(dir.file("Soft01Cmt.txt")), list);
}

TEST_F(Fetch, FailuresGoToStderrWithStatus1AndLeaveTheOutput) {
    const std::string refused = test::refusingUrl("/Soft01Cmt.txt");
    // Ten whole lines and a piece of the eleventh, then the connection closes.
    const test::RawHttpServer cut("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" +
                                  list.substr(0, 3 * 127 + 40));
    const std::string withPassword = "http://reader:s3cret@" + server.url("/missing").substr(7);
    const std::string shown = "http://reader@" + server.url("/missing").substr(7);
    struct Case {
        std::vector<std::string> extra;
        std::string err;
    };
    // Three cases carry a password: in a valid address, in one without a scheme, and in one where
    // "#" stands inside the password and makes the address invalid. Each expected message shows
    // only "reader@". The cut reply has no Content-Length, so only the unfinished line tells that
    // something is lacking; its body is 3 * 127 + 40 = 421 bytes, the number in the message.
    const Case cases[] = {
        {{"--url", server.url("/missing")},
         "varnel-comets: Error 404 fetching file from: " + server.url("/missing") + "\n"},
        {{"--elements-only", "--url", server.url("/missing")},
         "varnel-comets: Error 404 fetching file from: " + server.url("/missing") + "\n"},
        {{"--url", refused},
         "varnel-comets: The download from \"" + refused +
             "\" failed: the connection was refused: nothing listens at that port.\n"},
        {{"--url", withPassword}, "varnel-comets: Error 404 fetching file from: " + shown + "\n"},
        {{"--url", "reader:s3cret@127.0.0.1/x"},
         "varnel-comets: The download from \"reader@127.0.0.1/x\" failed: only http and https "
         "addresses can be fetched.\n"},
        {{"--url", "http://reader:s3cret#x@" + server.url("/missing").substr(7)},
         "varnel-comets: The download from \"" + shown +
             "\" failed: the address is not a valid http or https address.\n"},
        {{"--elements-only", "--url", cut.url("/Soft01Cmt.txt")},
         "varnel-comets: The download from \"" + cut.url("/Soft01Cmt.txt") +
             "\" was cut short: it ended after 421 bytes in the middle of a line, and the server "
             "had not announced its length.\n"},
    };
    for (const Case& c : cases) {
        // Written anew for each case, so that damage done by one case cannot hide or cause a
        // failure in the next.
        writeBytes(dir.file("out"), "previous");
        std::vector<std::string> args = {"fetch"};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        args.push_back(dir.file("out"));
        const auto r = comets(args);
        EXPECT_EQ(r.exitStatus, 1);
        // The whole text is compared, so a second message or a password printed anywhere in it
        // fails the test.
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(readBytes(dir.file("out")), "previous");
    }
}

// One bad value in one row is enough for --strict to refuse the whole list. The first message
// still says that 0 was written, and the second then says that no file came of it, so the old
// output must survive.
TEST_F(Fetch, StrictWritesNothingWhenAValueIsNotANumber) {
    writeBytes(dir.file("out"), "previous");
    const auto r =
        comets({"fetch", "--strict", "--url", server.url("/not-numbers"), dir.file("out")});
    EXPECT_EQ(r.exitStatus, 1);
    EXPECT_EQ(r.err,
              "varnel-comets: Row 1, \"C/1942 EA Vaisala\": Year \"20x8\" is not a number; 0 was "
              "written in its place.\n"
              "varnel-comets: nothing was written to \"" +
                  dir.file("out") + "\" because of --strict.\n");
    EXPECT_EQ(readBytes(dir.file("out")), "previous");
}

TEST_F(Fetch, WrongArgumentsAreUsageErrors) {
    // None of these cases gets as far as a download. The third also lacks an output file, yet the
    // missing value of --url is what gets reported.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"fetch"}, "varnel-comets: fetch takes one output file.\n"},
        {{"fetch", "a", "b"}, "varnel-comets: fetch takes one output file.\n"},
        {{"fetch", "--url"}, "varnel-comets: the option --url needs a value.\n"},
        {{"fetch", "--strict", "--elements-only", "out"},
         "varnel-comets: --strict and --elements-only cannot be used together.\n"},
    };
    for (const auto& [args, err] : cases) {
        const auto r = comets(args);
        EXPECT_EQ(r.exitStatus, 2);
        // Only the beginning is fixed, which leaves room for more text after the message.
        EXPECT_THAT(r.err, ::testing::StartsWith(err));
    }
}

// The refresh the README shows: the planetarium's own file brought up to date in one
// command, its comets found under their designations.
TEST_F(Fetch, SameCometsAsItsOwnOutputRefreshesThePlanetariumsFile) {
    // The row expected in the new file. Its elements differ from those in the old file, for
    // instance 0.925995 against 0.914, so a file left as it was would fail.
    const std::string halleBopp =
        test::elementLine({"C/1995 O1 Hale-Bopp", "1997", "03", "29.0284", "0.925995", "0.994895",
                           "130.7313", "281.8097", "89.7335", "-2.0", "4.0"}) +
        "\n";
    // The old file knows the first comet by its designation alone, without "Hale-Bopp", so a
    // comparison of full names would not find it. The second comet is in no served list and must
    // be reported and dropped.
    const std::string old = test::elementLine({"C/1995 O1", "1997", "04", "1.1", "0.914", "0.995",
                                               "130.6", "282.5", "89.4", "-1.0", "2.0"}) +
                            "\n" +
                            test::elementLine({"C/2099 Z9 Gone", "2099", "01", "1.0", "1.0", "1.0",
                                               "1", "2", "3", "5.0", "2.0"}) +
                            "\n";
    writeBytes(dir.file("Varnel Comets"), test::cometFileOf(old));
    // The same path is both the file to match and the output, so its comets must have been read
    // before it is replaced.
    const auto r = comets({"fetch", "--url", server.url("/Soft01Cmt.txt"), "--same-comets-as",
                           dir.file("Varnel Comets"), dir.file("Varnel Comets")});
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_EQ(readBytes(dir.file("Varnel Comets")), test::cometFileOf(halleBopp));
    // "1 of 4" counts the comets of the downloaded list, not the two of the old file.
    EXPECT_EQ(r.err, "varnel-comets: 1 comet of \"" + dir.file("Varnel Comets") +
                         "\" is not in the list: C/2099 Z9 Gone.\n"
                         "varnel-comets: wrote 1 of 4 comets to \"" +
                         dir.file("Varnel Comets") + "\".\n");
}

TEST_F(Fetch, BrightestGoesThroughTheDownloadTwiceAsConvertDoesThroughAFile) {
    writeBytes(dir.file("Soft01Cmt.txt"), list);
    struct Case {
        std::vector<std::string> criteria;
        std::size_t written;
    };
    // Each case gives its options and the number of comets that must remain out of four. The
    // options go unchanged to both convert and fetch.
    const std::vector<Case> cases = {
        {{"--brightest", "2", "--on", "2026-12-19T21:00"}, 2},
        {{"--place", "48.14,11.58,520", "--night", "2026-12-19", "--nights", "5", "--brightest",
          "1"},
         1},
        // What can really be seen is judged the same way through the download: only
        // Lagerkvist, about magnitude 15.5, and only through a large telescope.
        {{"--place", "48.14,11.58,520", "--night", "2026-12-19", "--nights", "5", "--detectable",
          "--instrument", "400x2000"},
         1},
    };
    for (const Case& c : cases) {
        std::vector<std::string> convert = {"convert"};
        convert.insert(convert.end(), c.criteria.begin(), c.criteria.end());
        convert.insert(convert.end(), {dir.file("Soft01Cmt.txt"), dir.file("converted")});
        const auto converted = comets(convert);
        // Stops the test here, since the files read further down exist only if both commands
        // succeeded.
        ASSERT_EQ(converted.exitStatus, 0) << converted.err;
        std::vector<std::string> fetch = {"fetch", "--url", server.url("/Soft01Cmt.txt")};
        fetch.insert(fetch.end(), c.criteria.begin(), c.criteria.end());
        fetch.push_back(dir.file("Varnel Comets"));
        const auto fetched = comets(fetch);
        ASSERT_EQ(fetched.exitStatus, 0) << fetched.err;
        EXPECT_THAT(fetched.err,
                    ::testing::HasSubstr("wrote " + std::to_string(c.written) + " of 4 comets to"));
        // The same comets, the names trimmed as fetch writes them.
        const auto names = test::namesIn(readBytes(dir.file("Varnel Comets")));
        // Cutting after the last character that is no blank turns "2P  " into "2P". A name of
        // blanks alone becomes empty, because npos + 1 wraps round to 0.
        auto expected = test::namesIn(readBytes(dir.file("converted")));
        for (std::string& name : expected) {
            name.erase(name.find_last_not_of(' ') + 1);
        }
        // Without the count, two empty lists of names would agree and pass.
        EXPECT_EQ(names.size(), c.written) << c.criteria[0];
        EXPECT_EQ(names, expected) << c.criteria[0];
    }
}
