// A good file is never replaced by a bad input: every way a download, a list or the
// arguments can be wrong, against convert and fetch, with the exit status, the sentence
// and the bytes of the file that must stay as they were; and list, which refuses what
// convert refuses and prints nothing of it.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cli/varnel_comets.h"
#include "support/fixtures.h"
#include "support/local_http_server.h"
#include "support/raw_http_server.h"
#include "support/temp_dir.h"

using namespace varnel;
using test::comets;
using test::readBytes;
using test::TempDir;
using test::writeBytes;

namespace {

// The size is built back to front: each pass puts the lowest hex digit in front of those found so
// far, so 26 bytes give "a" (26 % 16 = 10), then "1a". The bytes must not be empty: the loop
// yields no digit for a length of 0, which is why the closing chunk is spelled out as "0\r\n\r\n"
// in the responses below.
std::string chunk(const std::string& bytes) {
    constexpr const char* digits = "0123456789abcdef";
    std::string size;
    for (std::size_t n = bytes.size(); n > 0; n /= 16) {
        size.insert(size.begin(), digits[n % 16]);
    }
    return size + "\r\n" + bytes + "\r\n";
}

// A list of 33 comets, as long as the published list's first page, in lines.
std::vector<std::string> thirtyThreeLines() {
    // The lines are copies of one sample comet that differ in the name alone, from "C/2020 A1
    // Test" to "C/2020 A33 Test". They are kept apart, each with its line end, so that the test
    // can break the body between two comets and not inside one.
    std::vector<std::string> lines;
    for (int n = 1; n <= 33; ++n) {
        test::ElementValues comet = test::sampleComets()[1];
        comet.name = "C/2020 A" + std::to_string(n) + " Test";
        lines.push_back(test::elementLine(comet) + "\n");
    }
    return lines;
}

}  // namespace

// Builds bad inputs in three forms (routes of a local server, raw HTTP responses, files in a
// temporary directory), then runs a table of commands over them. Each row starts from freshly
// written good files and must fail with one exact message, leaving its target unchanged. The
// closing steps repeat refused commands with the option that permits them, which shows that the
// refusal comes from the missing option and not from the input.
TEST(Refusals, NoBadInputReplacesAGoodFile) {
    test::bypassProxies();
    TempDir dir;
    const std::string list = test::sampleElementList();
    // This string has three roles: the good file that must survive, the wrong input served at
    // /comets, and the bytes expected once a forced fetch of the list has gone through.
    const std::string planetarium = test::cometFileOf(list);
    const std::string page = "<!DOCTYPE html>\n<html><body>Down for maintenance</body></html>\n";
    // The list as a browser saves its page: the first comet fused with the tags before
    // it, the last line a tag.
    const std::string saved =
        "<html><head><link rel=\"stylesheet\" href=\"/s.css\"></head><body><pre>" + list +
        "</pre></body></html>\n";
    // A list of a comet the planetarium's file does not hold.
    const std::string other =
        test::elementLine({"C/2025 K1 Lemery", "2025", "11", "8.4000", "0.512345", "1.000012",
                           "12.3456", "45.6789", "123.4567", "9.0", "4.0"}) +
        "\n";

    test::LocalHttpServer server;
    auto serve = [&](const char* path, const std::string& body, const char* type) {
        // The handler holds copies of the body and the type. It runs when a request arrives, long
        // after serve has returned, and a body given as a literal lives in a temporary string that
        // is gone by then.
        server.routes().Get(path, [body, type](const httplib::Request&, httplib::Response& r) {
            r.set_content(body, type);
        });
    };
    serve("/list", list, "text/plain");
    serve("/page", page, "text/html");
    serve("/saved", saved, "text/html");
    serve("/empty", "", "text/plain");
    serve("/text", "Service temporarily unavailable\n", "text/plain");
    serve("/other", other, "text/plain");
    serve("/comets", planetarium, "application/octet-stream");
    // The routes are all registered before the server starts, and server.url is called only after
    // it.
    server.start();
    // The status line stands without the blank line that ends the headers, so whoever appends to
    // it must supply that; chunked already does, and a body can follow it directly.
    const std::string ok = "HTTP/1.1 200 OK\r\n";
    const std::string chunked = ok + "Transfer-Encoding: chunked\r\n\r\n";
    // Holds one server per raw response until the test ends, because the rows fetch from these
    // URLs long after rawUrl has returned. The servers behind zzFirst and zzAfterTen are each used
    // by two rows, so a raw server has to answer more than one request.
    std::vector<std::unique_ptr<test::RawHttpServer>> raw;
    auto rawUrl = [&raw](std::string response) {
        raw.push_back(std::make_unique<test::RawHttpServer>(std::move(response)));
        return raw.back()->url("/Soft01Cmt.txt");
    };
    // A well-formed chunked response whose only chunk is the closing one. The download succeeds
    // with no bytes, so the message expected is that it is empty, not that its chunks are
    // malformed.
    const std::string emptyChunked = rawUrl(chunked + "0\r\n\r\n");
    const std::vector<std::string> lines = thirtyThreeLines();
    std::string firstTen;
    std::string rest;
    // Indexes 0 to 9 go to firstTen and the other 23 lines to rest; joined again they give the
    // full list in its order.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        (i < 10 ? firstTen : rest) += lines[i];
    }
    const std::string longList = firstTen + rest;
    // The comet file of all 33 comets. A download that breaks off after ten good lines would lose
    // 23 of them, and the rows with --same-comets-as expect the malformed chunk to be reported,
    // not those missing comets.
    const std::string longFile = test::cometFileOf(longList);
    // A chunk size that is no number, after ten good lines and before any.
    const std::string zzAfterTen =
        rawUrl(chunked + chunk(firstTen) + "zz\r\n" + rest + "\r\n0\r\n\r\n");
    // The bad size comes before a single byte of the list has arrived, and the message must still
    // speak of the chunk size and not of an empty download.
    const std::string zzFirst = rawUrl(chunked + "zz\r\n" + longList + "\r\n0\r\n\r\n");
    const std::string lengthZero = rawUrl(ok + "Content-Length: 0\r\n\r\n");
    // The server announces 100 bytes but sends the whole list, so the client stops inside a line.
    // This rests on the sample list being longer than 100 bytes, with no line ending just there.
    const std::string lengthShort = rawUrl(ok + "Content-Length: 100\r\n\r\n" + list);

    // From here on this path hides the function comets brought in by the using-declaration, so the
    // calls below have to be written test::comets.
    const std::string comets = dir.file("Varnel Comets");
    const std::string longComets = dir.file("33 Comets");
    const std::string elements = dir.file("Soft01Cmt.txt");
    writeBytes(dir.file("empty.txt"), "");
    // Not empty, but nothing except spaces, tabs and line ends. It has a message of its own, apart
    // from that of a file of zero bytes.
    writeBytes(dir.file("blank.txt"), " \r\n\t\n\n");
    writeBytes(dir.file("page.html"), page);
    writeBytes(dir.file("saved.html"), saved);
    // Prose that names real comets but has no columns of elements: a comet's designation alone
    // must not make a file pass as a list.
    writeBytes(dir.file("notes.txt"), "Comets to look for in March:\nC/2023 A3, 12P\n");
    // The same bytes as the element list under another name, so that convert can be given a good
    // input while the other copy is the output to protect.
    writeBytes(dir.file("new.txt"), list);
    auto from = [&server](const char* path) {
        return "The download from \"" + server.url(path) + "\"";
    };
    auto file = [&dir](const char* name) { return "The file \"" + dir.file(name) + "\""; };
    const std::string noElements = " holds no comet elements";
    const std::string isPage = noElements + ": it is a web page (HTML), not an element list.";
    const std::string isEmpty = noElements + ": it is empty.";
    const std::string isBlank = noElements + ": it is blank.";
    const std::string notALine =
        noElements +
        ": no line of it has a comet's date and orbit in the columns of the element list.";
    // Gives the whole sentence, unlike from and file, which give only its subject: here the
    // transfer itself failed, so nothing is said about what the content is.
    auto malformedChunks = [](const std::string& url) {
        return "The download from \"" + url +
               "\" failed: the server's chunked body is malformed: a chunk size is not a "
               "hexadecimal number.";
    };
    // The sentence has the path of comets built in, so it fits only rows whose output is that
    // file.
    const std::string noneChosen =
        "No comet of the list meets the criteria, so nothing was written to \"" + comets +
        "\"; give --allow-empty to write a comet file of no comet.";

    // Rows are filled in by position, so the order of the fields matters. stdinFile comes last
    // with a default, and only rows that read "-" name a file for it.
    struct Case {
        std::vector<std::string> args;
        std::string target;  // the file that must keep its bytes
        std::string err;     // after "varnel-comets: "
        std::string stdinFile = "/dev/null";
    };
    // Rows for list have no output file; their target is simply a good file that must come through
    // untouched. Where a command prints two messages, the row spells out the second
    // "varnel-comets: " itself, since the loop adds only the first.
    const Case cases[] = {
        // Downloads that are no list, with and without --strict and --same-comets-as.
        {{"fetch", "--url", server.url("/page"), comets}, comets, from("/page") + isPage},
        {{"fetch", "--strict", "--same-comets-as", comets, "--url", server.url("/page"), comets},
         comets,
         from("/page") + isPage},
        {{"fetch", "--url", server.url("/empty"), comets}, comets, from("/empty") + isEmpty},
        {{"fetch", "--url", lengthZero, comets},
         comets,
         "The download from \"" + lengthZero + "\"" + isEmpty},
        {{"fetch", "--url", emptyChunked, comets},
         comets,
         "The download from \"" + emptyChunked + "\"" + isEmpty},
        {{"fetch", "--url", zzFirst, comets}, comets, malformedChunks(zzFirst)},
        {{"fetch", "--same-comets-as", longComets, "--url", zzFirst, longComets},
         longComets,
         malformedChunks(zzFirst)},
        {{"fetch", "--url", zzAfterTen, longComets}, longComets, malformedChunks(zzAfterTen)},
        {{"fetch", "--same-comets-as", longComets, "--url", zzAfterTen, longComets},
         longComets,
         malformedChunks(zzAfterTen)},
        {{"fetch", "--url", server.url("/text"), comets},
         comets,
         from("/text") + noElements +
             ": no line of it has a comet's date and orbit in the columns of the element list."},
        {{"fetch", "--url", server.url("/comets"), comets},
         comets,
         from("/comets") + " is a comet file, not an element list."},
        {{"fetch", "--elements-only", "--url", server.url("/page"), elements},
         elements,
         from("/page") + isPage},
        {{"fetch", "--url", lengthShort, comets},
         comets,
         "The download from \"" + lengthShort +
             "\" was cut short: it ended in the middle of a line, after the 100 bytes the server "
             "announced."},
        // Comets to write that would be none.
        {{"fetch", "--same-comets-as", comets, "--url", server.url("/other"), comets},
         comets,
         "3 comets of \"" + comets +
             "\" are not in the list: C/1942 EA Vaisala, C/1995 O1 Hale-Bopp, P/1996 R2 "
             "Lagerkvist.\nvarnel-comets: " +
             noneChosen},
        {{"convert", "--name", "no such comet", elements, comets}, comets, noneChosen},
        // Files that are no list, and arguments the wrong way round.
        {{"convert", dir.file("empty.txt"), comets}, comets, file("empty.txt") + isEmpty},
        {{"convert", "--strict", dir.file("blank.txt"), comets},
         comets,
         file("blank.txt") + isBlank},
        {{"convert", "-", comets}, comets, "The standard input" + isBlank, dir.file("blank.txt")},
        {{"list", dir.file("blank.txt")}, comets, file("blank.txt") + isBlank},
        {{"convert", dir.file("page.html"), comets}, comets, file("page.html") + isPage},
        // A saved page of the list, wherever it comes from.
        {{"convert", dir.file("saved.html"), comets}, comets, file("saved.html") + isPage},
        {{"convert", "-", comets}, comets, "The standard input" + isPage, dir.file("saved.html")},
        {{"fetch", "--url", server.url("/saved"), comets}, comets, from("/saved") + isPage},
        {{"fetch", "--elements-only", "--url", server.url("/saved"), elements},
         elements,
         from("/saved") + isPage},
        // list refuses what convert refuses, streamed, sorted or read whole.
        {{"list", dir.file("saved.html")}, comets, file("saved.html") + isPage},
        {{"list", "--sort", "Name", dir.file("saved.html")}, comets, file("saved.html") + isPage},
        {{"list", "--place", "48,11,500", "--observe", dir.file("saved.html")},
         comets,
         file("saved.html") + isPage},
        {{"list", "-"}, comets, "The standard input" + isPage, dir.file("saved.html")},
        {{"list", dir.file("page.html")}, comets, file("page.html") + isPage},
        {{"list", dir.file("notes.txt")}, comets, file("notes.txt") + notALine},
        {{"list", "--sort", "Name", dir.file("notes.txt")}, comets, file("notes.txt") + notALine},
        {{"list", "/bin/ls"}, comets, "The file \"/bin/ls\"" + notALine},
        {{"list", dir.file("empty.txt")}, comets, file("empty.txt") + isEmpty},
        {{"list", "--as", "elements", comets}, comets, file("Varnel Comets") + notALine},
        // The ephemeris over a span lists no rows of what is no list.
        {{"list", "--ephemeris", "--on", "2027-01-01", "--until", "2027-01-02", "--every", "12h",
          dir.file("saved.html")},
         comets,
         file("saved.html") + isPage},
        {{"list", "--ephemeris", "--on", "2027-01-01", "--until", "2027-01-02", "--every", "12h",
          "--place", "48,11,500", dir.file("notes.txt")},
         comets,
         file("notes.txt") + notALine},
        {{"list", "--ephemeris", "--on", "2027-01-01", "--until", "2027-01-02", "--every", "1d",
          dir.file("empty.txt")},
         comets,
         file("empty.txt") + isEmpty},
        {{"list", "--ephemeris", "--on", "2027-01-01", "--until", "2027-01-02", "--every", "1d",
          "--as", "elements", comets},
         comets,
         file("Varnel Comets") + notALine},
        // One file as both: named as what it is.
        {{"convert", comets, comets},
         comets,
         file("Varnel Comets") + " is a comet file, not an element list; the output comes second."},
        {{"convert", dir.file("page.html"), dir.file("page.html")},
         dir.file("page.html"),
         file("page.html") + isPage},
        {{"convert", comets, elements},
         elements,
         file("Varnel Comets") + " is a comet file, not an element list; the output comes second."},
        {{"convert", "-", elements},
         elements,
         "The standard input is a comet file, not an element list; the output comes second.",
         comets},
        {{"convert", dir.file("new.txt"), elements},
         elements,
         "\"" + elements +
             "\" is an element list, so it was not replaced by a comet file; give --force to "
             "replace it all the same."},
        {{"fetch", "--elements-only", "--url", server.url("/list"), comets},
         comets,
         "\"" + comets +
             "\" is a comet file, so it was not replaced by the element list; give --force to "
             "replace it all the same."},
        {{"fetch", "--url", server.url("/list"), elements},
         elements,
         "\"" + elements +
             "\" is an element list, so it was not replaced by a comet file; give --force to "
             "replace it all the same."},
        // A web page saved from the list is the list too, though it is read as no list.
        {{"convert", dir.file("new.txt"), dir.file("saved.html")},
         dir.file("saved.html"),
         "\"" + dir.file("saved.html") +
             "\" is a web page that holds an element list, so it was not replaced by a comet "
             "file; give --force to replace it all the same."},
        {{"fetch", "--url", server.url("/list"), dir.file("saved.html")},
         dir.file("saved.html"),
         "\"" + dir.file("saved.html") +
             "\" is a web page that holds an element list, so it was not replaced by a comet "
             "file; give --force to replace it all the same."},
    };
    for (const Case& c : cases) {
        // The three good files are written anew for each row, so a row that wrongly replaces one
        // fails alone and does not spoil the input or the target of the next.
        writeBytes(comets, planetarium);
        writeBytes(elements, list);
        writeBytes(longComets, longFile);
        // Read from the disk and not taken from a string above, because the target differs by row
        // and may be page.html or saved.html, which the loop does not rewrite.
        const std::string before = readBytes(c.target);
        const auto r = test::comets(c.args, c.stdinFile);
        // The joined arguments tell which row failed; the checks are EXPECT, so the remaining rows
        // still run.
        std::string what;
        for (const std::string& arg : c.args) {
            what += arg + " ";
        }
        EXPECT_EQ(r.exitStatus, 1) << what;
        // The whole of the error output is compared, so an extra warning fails the row as much as
        // a wrong sentence does.
        EXPECT_EQ(r.err, "varnel-comets: " + c.err + "\n") << what;
        // This matters most for list: no row may be printed before the input is found to be no
        // list, even when it is streamed.
        EXPECT_EQ(r.out, "") << what;
        EXPECT_EQ(readBytes(c.target), before) << what;
    }
    // The six inputs written before the loop and the three good files, with names in byte order:
    // digits, then capitals, then small letters. A new input file above needs its name here too.
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"33 Comets", "Soft01Cmt.txt", "Varnel Comets",
                                                     "blank.txt", "empty.txt", "new.txt",
                                                     "notes.txt", "page.html", "saved.html"}))
        << "no temporary file is left behind";

    // What is refused by default is done when asked for.
    writeBytes(comets, planetarium);
    // The same command as a refused row, plus --allow-empty. It reads elements as a list, so it
    // has to run before the forced fetch below turns that file into a comet file.
    const auto empty =
        test::comets({"convert", "--allow-empty", "--name", "no such comet", elements, comets});
    EXPECT_EQ(empty.exitStatus, 0) << empty.err;
    // A comet file of no comet is exactly four zero bytes. The count and character form is needed
    // because a string built from a literal would end at the first zero.
    EXPECT_EQ(readBytes(comets), std::string(4, '\0'));
    const auto forced = test::comets({"fetch", "--force", "--url", server.url("/list"), elements});
    EXPECT_EQ(forced.exitStatus, 0) << forced.err;
    // The served list is the one planetarium was made from, so the forced fetch must give those
    // same bytes in place of the element list.
    EXPECT_EQ(readBytes(elements), planetarium);
    // The opposite direction: the target is now the comet file of no comet left by the first step,
    // and --force lets the element list take its place.
    const auto listed =
        test::comets({"fetch", "--elements-only", "--force", "--url", server.url("/list"), comets});
    EXPECT_EQ(listed.exitStatus, 0) << listed.err;
    // With --elements-only the download is kept byte for byte, not converted or rewritten.
    EXPECT_EQ(readBytes(comets), list);
}
