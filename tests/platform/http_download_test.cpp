// Tests of the real HTTP client against local servers on 127.0.0.1: responses, faults, sentences.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QNetworkProxy>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "elements/download_elements.h"
#include "elements/download_messages.h"
#include "platform/socket_http_client.h"
#include "platform/transfer_failures.h"
#include "recognition/download_element_list.h"
#include "support/fixtures.h"
#include "support/local_http_server.h"
#include "support/raw_http_server.h"
#include "support/test_certificate.h"

using namespace varnel;
using namespace std::chrono_literals;
using test::LocalHttpServer;
using test::RawHttpServer;

namespace {

// Three comets of the published list and a fourth whose name is in Windows-1252.
std::string listWithLatin1Name() {
    return test::sampleElementList() +
           test::elementLine({"C/2025 K1 L\xE9mery", "2025", "11", "8.4000", "0.512345", "1.000012",
                              "12.3456", "45.6789", "123.4567", "9.0", "4.0"}) +
           "\n";
}

void serve(httplib::Server& routes, const char* path, const std::string& body, int status = 200) {
    routes.Get(path, [body, status](const httplib::Request&, httplib::Response& response) {
        response.status = status;
        response.set_content(body, "text/plain");
    });
}

// Sends the headers and the first bytes of a long body, then nothing more.
void serveStall(LocalHttpServer& server, const char* path) {
    server.routes().Get(path, [&server](const httplib::Request&, httplib::Response& response) {
        response.set_content_provider(1000, "text/plain",
                                      [&server](std::size_t, std::size_t, httplib::DataSink& sink) {
                                          sink.write("C/1942 EA ", 10);
                                          server.hangUntilShutdown();
                                          return false;
                                      });
    });
}

Result<std::int32_t> download(const std::string& url, CometTable& table,
                              HttpClientOptions options = {}) {
    SocketHttpClient client(std::move(options));
    return test::appendDownload(client, url, table);
}

std::string failureOf(const Result<std::int32_t>& result) {
    return result.ok() ? "rows added: " + std::to_string(result.value())
                       : result.failure().description;
}

// What a download from a server that answers with exactly `response` ends in. Held open,
// the connection stays silent after the response until the test is done with it.
std::string outcomeOf(const std::string& response, bool holdOpen = false) {
    const RawHttpServer server(response, holdOpen);
    HttpClientOptions options;
    // Long enough that a download which waits for the idle time-out shows in the result.
    options.idleTimeout = 20s;
    CometTable table;
    const std::string url = server.url("/Soft01Cmt.txt");
    const std::string outcome = failureOf(download(url, table, options));
    const std::string opening = "The download from \"" + url + "\" ";
    return outcome.rfind(opening, 0) == 0 ? outcome.substr(opening.size()) : outcome;
}

}  // namespace

TEST(HttpDownload, AppendsOneUntickedRowPerLineAfterTheTickedRows) {
    LocalHttpServer server;
    serve(server.routes(), "/Soft01Cmt.txt", listWithLatin1Name());
    server.start();

    CometTable table = test::twoTickedRows();
    const CometTable before = table;
    const auto added = download(server.url("/Soft01Cmt.txt"), table);
    ASSERT_TRUE(added.ok()) << failureOf(added);
    EXPECT_EQ(added.value(), 4);
    ASSERT_EQ(table.Count(), 6);
    EXPECT_EQ(*table.Item(1), *before.Item(1));
    EXPECT_EQ(*table.Item(2), *before.Item(2));

    CometRow haleBopp;
    test::fillRow(haleBopp, "C/1995 O1 Hale-Bopp",
                  {"1997", "03", "29.0284", "0.994895", "0.925995", "89.7335", "281.8097",
                   "130.7313", "-2.0", "4.0"},
                  false);
    EXPECT_EQ(*table.Item(4), haleBopp);
    EXPECT_EQ(table.Item(3)->Text(), "C/1942 EA Vaisala");
    EXPECT_EQ(table.Item(6)->Text(), "C/2025 K1 L\xC3\xA9mery");
    EXPECT_EQ(table.Item(6)->SubItems(8), "12.3456");
    EXPECT_EQ(table.checkedCount(), 2);
    EXPECT_EQ(server.lastUserAgent(), "varnel-comet-editor/" VARNEL_VERSION);
}

TEST(HttpDownload, AStatusOtherThan200GivesTheWarningAndLeavesTheTable) {
    LocalHttpServer server;
    for (const int status : {404, 500, 204, 401}) {
        const std::string path = "/status/" + std::to_string(status);
        serve(server.routes(), path.c_str(), test::sampleElementList(), status);
    }
    server.start();

    for (const int status : {404, 500, 204, 401}) {
        const std::string url = server.url("/status/" + std::to_string(status));
        CometTable table = test::twoTickedRows();
        const auto added = download(url, table);
        ASSERT_FALSE(added.ok()) << status;
        EXPECT_EQ(added.failure().description,
                  "Error " + std::to_string(status) + " fetching file from:\n" + url);
        EXPECT_EQ(table, test::twoTickedRows()) << status;
    }
}

TEST(HttpDownload, FollowsRedirectsToAnotherPath) {
    LocalHttpServer server;
    serve(server.routes(), "/iau/Ephemerides/Comets/Soft01Cmt.txt", test::sampleElementList());
    for (const int status : {301, 302}) {
        const std::string path = "/moved/" + std::to_string(status);
        server.routes().Get(path, [status](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("/iau/Ephemerides/Comets/Soft01Cmt.txt", status);
        });
    }
    server.start();

    for (const int status : {301, 302}) {
        CometTable table;
        const auto added = download(server.url("/moved/" + std::to_string(status)), table);
        EXPECT_EQ(failureOf(added), "rows added: 3") << status;
    }
}

TEST(HttpDownload, FailuresWithoutAStatusNameTheAddressAndLeaveTheTable) {
    LocalHttpServer server;
    server.routes().Get("/cut", [](const httplib::Request&, httplib::Response& response) {
        response.set_content_provider(1000, "text/plain",
                                      [](std::size_t, std::size_t, httplib::DataSink& sink) {
                                          const std::string half(500, ' ');
                                          sink.write(half.data(), half.size());
                                          return false;  // and the connection closes
                                      });
    });
    server.routes().Get("/loop", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("/loop", 302);
    });
    server.start();

    struct Case {
        std::string url;
        std::string rest;  // what follows "The download from "URL" "
    };
    const Case cases[] = {
        {test::refusingUrl("/Soft01Cmt.txt"),
         "failed: the connection was refused: nothing listens at that port."},
        {server.url("/cut"),
         "was cut short: the connection closed after 500 of the 1000 bytes announced."},
        {server.url("/loop"), "failed: it was redirected more than 5 times."},
    };
    for (const Case& c : cases) {
        CometTable table = test::twoTickedRows();
        const auto added = download(c.url, table);
        EXPECT_EQ(failureOf(added), "The download from \"" + c.url + "\" " + c.rest);
        EXPECT_EQ(table, test::twoTickedRows()) << c.url;
    }
}

TEST(HttpDownload, GivesUpOnAServerThatStalls) {
    LocalHttpServer server;
    serveStall(server, "/stall");
    server.routes().Get("/silent", [&server](const httplib::Request&, httplib::Response&) {
        server.hangUntilShutdown();
    });
    server.start();

    struct Case {
        const char* path;
        std::chrono::milliseconds idle;
        std::chrono::milliseconds total;
        std::string rest;
    };
    const Case cases[] = {
        {"/silent", 200ms, 60s,
         "was given up: the server sent no complete response header within 200 milliseconds."},
        {"/stall", 200ms, 60s, "was given up: no data arrived for 200 milliseconds."},
        {"/stall", 60s, 300ms, "was given up: it did not finish within 300 milliseconds."},
    };
    for (const Case& c : cases) {
        HttpClientOptions options;
        options.idleTimeout = c.idle;
        options.totalTimeout = c.total;
        CometTable table = test::twoTickedRows();
        const auto added = download(server.url(c.path), table, options);
        EXPECT_EQ(failureOf(added), "The download from \"" + server.url(c.path) + "\" " + c.rest);
        EXPECT_EQ(table, test::twoTickedRows());
    }
}

TEST(HttpDownload, RefusesABodyOverTheCap) {
    LocalHttpServer server;
    // Announces one byte more than the real cap and then sends nothing: only a refusal
    // at the headers ends this before the idle time-out.
    server.routes().Get("/huge", [&server](const httplib::Request&, httplib::Response& response) {
        response.set_content_provider(64 * 1024 * 1024 + 1, "application/octet-stream",
                                      [&server](std::size_t, std::size_t, httplib::DataSink&) {
                                          server.hangUntilShutdown();
                                          return false;
                                      });
    });
    // No length announced: the cap has to be kept while reading.
    server.routes().Get("/endless", [](const httplib::Request&, httplib::Response& response) {
        response.set_chunked_content_provider(
            "application/octet-stream", [](std::size_t offset, httplib::DataSink& sink) {
                const std::string piece(4096, 'x');
                return offset < 16 * 1024 * 1024 && sink.write(piece.data(), piece.size());
            });
    });
    server.start();

    HttpClientOptions realCap;
    realCap.idleTimeout = 60s;
    HttpClientOptions smallCap = realCap;
    smallCap.maxBodyBytes = 10000;
    struct Case {
        const char* path;
        HttpClientOptions options;
        const char* size;
    };
    const Case cases[] = {{"/huge", realCap, "64 MiB"}, {"/endless", smallCap, "10000 bytes"}};
    for (const Case& c : cases) {
        CometTable table = test::twoTickedRows();
        const auto added = download(server.url(c.path), table, c.options);
        EXPECT_EQ(failureOf(added), "The download from \"" + server.url(c.path) +
                                        "\" was refused: the element list is larger than " +
                                        c.size + ", far more than any comet list.");
        EXPECT_EQ(table, test::twoTickedRows());
    }
}

TEST(HttpDownload, CancelEndsTheDownloadQuietlyAndLeavesTheTable) {
    LocalHttpServer server;
    serveStall(server, "/stall");
    server.start();

    HttpClientOptions options;
    options.idleTimeout = 60s;
    SocketHttpClient client(options);
    std::vector<std::int64_t> received;
    // Cancel as soon as the first bytes show, the way the progress dialog's button does.
    client.setProgressHandler([&](std::int64_t bytes, std::int64_t total) {
        received.push_back(bytes);
        EXPECT_EQ(total, 1000);
        if (bytes > 0) {
            client.cancel();
        }
    });
    CometTable table = test::twoTickedRows();
    const auto added = test::appendDownload(client, server.url("/stall"), table);
    ASSERT_FALSE(added.ok());
    EXPECT_EQ(added.failure().kind, FailureKind::cancelled);
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.back(), 10);
    EXPECT_EQ(table, test::twoTickedRows());

    // A Cancel that comes before the request has gone out is not lost.
    SocketHttpClient early(options);
    early.cancel();
    const auto none = test::appendDownload(early, server.url("/stall"), table);
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.failure().kind, FailureKind::cancelled);

    // The application told to quit while the body arrives ends every event loop of the
    // thread, the download's own too, with ten bytes of the list in; until its own loop
    // runs again, every later one ends as it starts.
    const std::string cancelled =
        "The download from \"" + server.url("/stall") + "\" was cancelled.";
    SocketHttpClient quitting(options);
    quitting.setProgressHandler([](std::int64_t bytes, std::int64_t) {
        if (bytes > 0) {
            QCoreApplication::exit(0);
        }
    });
    EXPECT_EQ(failureOf(test::appendDownload(quitting, server.url("/stall"), table)), cancelled);
    SocketHttpClient later(options);
    EXPECT_EQ(failureOf(test::appendDownload(later, server.url("/stall"), table)), cancelled);
    EXPECT_EQ(table, test::twoTickedRows());
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();  // which leaves the thread's loops able to run again
}

TEST(HttpDownload, HttpsIsVerifiedAndNeverRedirectedToHttp) {
    LocalHttpServer plain;
    serve(plain.routes(), "/Soft01Cmt.txt", test::sampleElementList());
    plain.start();
    const test::TestCertificate certificate;
    LocalHttpServer secure(certificate);
    serve(secure.routes(), "/Soft01Cmt.txt", test::sampleElementList());
    const std::string downgrade = plain.url("/Soft01Cmt.txt");
    secure.routes().Get("/down", [downgrade](const httplib::Request&, httplib::Response& response) {
        response.set_redirect(downgrade, 301);
    });
    secure.start();

    HttpClientOptions trusting;
    trusting.extraCaCertificatesPem = certificate.pem();
    CometTable table;
    EXPECT_EQ(failureOf(download(secure.url("/Soft01Cmt.txt"), table, trusting)), "rows added: 3");
    EXPECT_EQ(
        failureOf(download(secure.url("/down"), table, trusting)),
        "The download from \"" + secure.url("/down") +
            "\" failed: the server redirected it (301) from https to http, which is not followed.");
    // Without being told to trust it, the self-signed certificate is refused.
    EXPECT_THAT(failureOf(download(secure.url("/Soft01Cmt.txt"), table)),
                ::testing::StartsWith("The download from \"" + secure.url("/Soft01Cmt.txt") +
                                      "\" failed: no secure connection could be made: The "
                                      "certificate is self-signed, and untrusted."));
    EXPECT_EQ(table.Count(), 3);
}

TEST(HttpDownload, AsksForTheBodyAsItIsAndRefusesACompressedOne) {
    const RawHttpServer server(
        "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: 3\r\n\r\n"
        "\x1f\x8b\x08");
    CometTable table;
    const std::string url = server.url("/Soft01Cmt.txt");
    EXPECT_EQ(failureOf(download(url, table)),
              "The download from \"" + url +
                  "\" failed: the server sent the list compressed, although it was asked to send "
                  "it as it is.");
    EXPECT_NE(server.lastRequest().find("\r\nAccept-Encoding: identity\r\n"), std::string::npos)
        << server.lastRequest();
    EXPECT_EQ(table.Count(), 0);
}

TEST(HttpDownload, ABodyThatEndsInsideALineWasCutShort) {
    const std::string list = test::sampleElementList();
    const std::string cut = list.substr(0, 127 + 60);
    auto chunk = [](const std::string& bytes) {
        char size[16];
        std::snprintf(size, sizeof size, "%zx\r\n", bytes.size());
        return size + bytes + "\r\n";
    };
    const std::string closes = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n";
    const std::string chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    const std::string cutShort =
        "was cut short: it ended after 187 bytes in the middle of a line, and the server had not "
        "announced its length.";
    const std::string closedEarly =
        "was cut short: the connection closed after 187 bytes, before the end of the list.";
    const std::string malformed = "failed: the server's chunked body is malformed: ";
    const std::pair<std::string, std::string> cases[] = {
        {closes + list, "rows added: 3"},
        {closes + cut, cutShort},
        {chunked + chunk(list) + "0\r\n\r\n", "rows added: 3"},
        // An announced length that ends inside a line cut the list, whatever follows it.
        {"HTTP/1.1 200 OK\r\nContent-Length: 187\r\n\r\n" + cut,
         "was cut short: it ended in the middle of a line, after the 187 bytes the server "
         "announced."},
        {"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n" + list,
         "was cut short: it ended in the middle of a line, after the 100 bytes the server "
         "announced."},
        // A chunked body that stops without its last chunk was cut short by the close.
        {chunked + chunk(cut), closedEarly},
        {chunked + chunk(list.substr(0, 127)) + "7f\r\n" + cut.substr(127), closedEarly},
        // Chunks that do not frame the body: the download fails, whatever came before.
        {chunked + "zz\r\n" + list + "\r\n0\r\n\r\n",
         malformed + "a chunk size is not a hexadecimal number."},
        {chunked + chunk(list) + "zz\r\n" + list + "\r\n0\r\n\r\n",
         malformed + "a chunk size is not a hexadecimal number."},
        {chunked + "7f\r\n" + list + "\r\n0\r\n\r\n",
         malformed + "a chunk is not followed by its line end."},
        {chunked + "10000000000000000\r\n",
         malformed + "a chunk size is larger than any number of bytes."},
        {chunked + "5;" + std::string(5000, 'x') + "\r\n",
         malformed + "a chunk size line does not end."},
    };
    for (const auto& [response, outcome] : cases) {
        EXPECT_EQ(outcomeOf(response), outcome) << response.substr(0, 60);
    }
}

TEST(HttpDownload, NamesWhatIsWrongWithTheResponse) {
    const std::string line(126, 'x');
    std::string flood = "HTTP/1.1 200 OK\r\nContent-Length: 127\r\n";
    for (int i = 0; i < 150; ++i) {
        flood += "X-Header-" + std::to_string(i) + ": y\r\n";
    }
    const std::string redirect = "HTTP/1.1 302 Found\r\nContent-Length: 0\r\n";
    const std::string refusedHttps =
        "https" + test::refusingUrl("/Soft01Cmt.txt").substr(std::string("http").size());
    struct Case {
        std::string response;
        std::string outcome;
    };
    const std::string badLength =
        "failed: the server announced a length (Content-Length) that is not a number of bytes.";
    const std::string tooManyLines =
        "failed: the server's response has more than 100 header lines.";
    const std::string elsewhere =
        "failed: the server redirected it (302) to an address that is not http or https, which "
        "is not followed.";
    const Case cases[] = {
        {"HTTP/1.1 200 OK\r\nContent-Length: many\r\n\r\n" + line, badLength},
        {"HTTP/1.1 200 OK\r\nContent-Length: -5\r\n\r\n" + line, badLength},
        {"HTTP/1.1 200 OK\r\nContent-Length: 127\r\nContent-Length: 500\r\n\r\n" + line,
         "failed: the server announced two lengths (Content-Length) that disagree, so where its "
         "answer ends is not known."},
        {flood + "\r\n" + line + "\n", tooManyLines},
        // A header line of ten million bytes is the point of this case.
        // NOLINTNEXTLINE(bugprone-string-constructor)
        {"HTTP/1.1 200 OK\r\nContent-Length: 127\r\nX-Long: " + std::string(10'000'000, 'a') +
             "\r\n\r\n" + line + "\n",
         "failed: the header of the server's response is larger than 100 KiB."},
        {"HTTP/1.1 200 OK\r\nContent-Length 127\r\n\r\n" + line + "\n",
         "failed: a header line of the server's response is not of the form \"Name: value\"."},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\n\r\n" + line,
         "failed: the server sent the body in a transfer coding other than chunked, which is not "
         "read."},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nContent-Length: 127\r\n\r\n" + line,
         "failed: the server announced both a length and a chunked body, which contradict each "
         "other."},
        {"<html><body>Hello</body></html>\n", "failed: the server sent no HTTP status."},
        {redirect + "\r\n",
         "failed: the server answered 302, a redirect, without saying where to."},
        {redirect + "Location: file:///etc/passwd\r\n\r\n", elsewhere},
        {redirect + "Location: ftp://127.0.0.1/Soft01Cmt.txt\r\n\r\n", elsewhere},
        {redirect + "Location: data:text/plain,C/2020\r\n\r\n", elsewhere},
        // An http address it cannot fetch is told as such, without its password.
        {redirect + "Location: http://reader:s3cret@127.0.0.1:0/Soft01Cmt.txt\r\n\r\n",
         "failed after a redirect to \"http://reader@127.0.0.1:0/Soft01Cmt.txt\": the port in the "
         "address is not a number from 1 to 65535."},
        {redirect + "Location: http:///Soft01Cmt.txt\r\n\r\n",
         "failed after a redirect to \"http:///Soft01Cmt.txt\": the address names no host."},
        {redirect + "Location: http://list server/Soft01Cmt.txt\r\n\r\n",
         "failed after a redirect to \"http://list server/Soft01Cmt.txt\": the address is not a "
         "valid http or https address."},
        {redirect + "Location: " + refusedHttps + "\r\n\r\n",
         "failed after a redirect to \"" + refusedHttps +
             "\": the connection was refused: nothing listens at that port."},
        {"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n", "Error 404 fetching file from:"},
    };
    for (const Case& c : cases) {
        // Held open, so that only a refusal at the header ends the download early.
        const std::string outcome = outcomeOf(c.response, /*holdOpen=*/true);
        EXPECT_EQ(outcome.substr(0, c.outcome.size()), c.outcome) << c.response.substr(0, 80);
    }
}

TEST(HttpDownload, AFailedRedirectToHttpsNamesTheCertificateFault) {
    const test::TestCertificate certificate;
    LocalHttpServer secure(certificate);
    serve(secure.routes(), "/Soft01Cmt.txt", test::sampleElementList());
    secure.start();
    const std::string target = secure.url("/Soft01Cmt.txt");
    LocalHttpServer plain;
    plain.routes().Get("/moved", [target](const httplib::Request&, httplib::Response& response) {
        response.set_redirect(target, 302);
    });
    plain.start();

    CometTable table;
    const std::string outcome = failureOf(download(plain.url("/moved"), table));
    EXPECT_EQ(outcome, "The download from \"" + plain.url("/moved") +
                           "\" failed after a redirect to \"" + target +
                           "\": no secure connection could be made: The certificate is "
                           "self-signed, and untrusted.");
}

TEST(HttpDownload, NamesWhatIsWrongWithTheAddress) {
    const std::pair<std::string, std::string> cases[] = {
        {"ftp://127.0.0.1/Soft01Cmt.txt", "only http and https addresses can be fetched."},
        {"127.0.0.1/Soft01Cmt.txt", "only http and https addresses can be fetched."},
        {"http:///Soft01Cmt.txt", "the address names no host."},
        {"https://user@:8080/Soft01Cmt.txt", "the address names no host."},
        {"http://127.0.0.1:99999/Soft01Cmt.txt",
         "the port in the address is not a number from 1 to 65535."},
        {"http://127.0.0.1:0/Soft01Cmt.txt",
         "the port in the address is not a number from 1 to 65535."},
        {"http://127.0.0.1:80a/Soft01Cmt.txt",
         "the port in the address is not a number from 1 to 65535."},
        {"http://127.0.0.1 /Soft01Cmt.txt", "the address is not a valid http or https address."},
        {"http://[::1/Soft01Cmt.txt", "the address is not a valid http or https address."},
    };
    for (const auto& [url, cause] : cases) {
        CometTable table;
        EXPECT_EQ(failureOf(download(url, table)),
                  "The download from \"" + url + "\" failed: " + cause);
    }
}

TEST(DownloadMessages, ShowAddressesWithoutTheirPassword) {
    const std::pair<const char*, const char*> cases[] = {
        {"http://reader:s3cret@127.0.0.1:8080/list.txt", "http://reader@127.0.0.1:8080/list.txt"},
        {"https://reader:pa:ss@host", "https://reader@host"},
        {"http://host/list.txt?at=a:b@c", "http://host/list.txt?at=a:b@c"},
        {"http://reader@host/", "http://reader@host/"},
        {"no address at all", "no address at all"},
        // However the address is written, what may be a password is left out.
        {"reader:s3cret@127.0.0.1/x", "reader@127.0.0.1/x"},
        {"reader:s3cret@127.0.0.1", "reader@127.0.0.1"},
        {"//reader:s3cret@host/x", "//reader@host/x"},
        {"http://reader:s3cret#x@127.0.0.1/", "http://reader@127.0.0.1/"},
        {"http://reader:s3?cret@127.0.0.1/", "http://reader@127.0.0.1/"},
        {"http://a@reader:s3cret@host/", "http://a@reader@host/"},
        {"http:/reader:s3cret@host/", "http:/reader@host/"},
        {"http:///reader:s3cret@host/", "http:///reader@host/"},
        {"HTTP:\\\\reader:s3cret@host\\x", "HTTP:\\\\reader@host\\x"},
        {"ftp://reader:s3cret@host/", "ftp://reader@host/"},
        {"http://reader:s3cret@[::1]:8080/", "http://reader@[::1]:8080/"},
        {"http://:s3cret@host/", "http://@host/"},
        {"http://host:8080/x", "http://host:8080/x"},
        {"localhost:8080/x", "localhost:8080/x"},
    };
    for (const auto& [url, shown] : cases) {
        EXPECT_EQ(download_messages::shownAddress(url), shown);
    }
    TransferFailure refused;
    refused.description = "Connection refused";
    refused.redirectedTo = "http://other:word@127.0.0.1/x";
    EXPECT_EQ(
        download_messages::transferFailed(refused, "http://me:secret@127.0.0.1/y").description,
        "The download from \"http://me@127.0.0.1/y\" failed after a redirect to "
        "\"http://other@127.0.0.1/x\": Connection refused.");
    EXPECT_EQ(download_messages::badStatus(401, "http://me:secret@127.0.0.1/y").description,
              "Error 401 fetching file from:\nhttp://me@127.0.0.1/y");
}

TEST(DownloadMessages, NameTheLimitsTheClientKeepsByDefault) {
    const HttpClientOptions defaults;
    const std::string url = elementListUrl;
    auto sentence = [&](TransferProblem problem) {
        TransferFailure f;
        f.problem = problem;
        f.timeLimit =
            problem == TransferProblem::stalled ? defaults.idleTimeout : defaults.totalTimeout;
        f.byteLimit = defaults.maxBodyBytes;
        return download_messages::transferFailed(f, url).description;
    };
    const std::string opening = "The download from \"" + url + "\" ";
    EXPECT_EQ(sentence(TransferProblem::stalled),
              opening + "was given up: no data arrived for 30 seconds.");
    EXPECT_EQ(sentence(TransferProblem::tookTooLong),
              opening + "was given up: it did not finish within 5 minutes.");
    EXPECT_EQ(sentence(TransferProblem::bodyTooLarge),
              opening +
                  "was refused: the element list is larger than 64 MiB, far more than any comet "
                  "list.");
    EXPECT_EQ(download_messages::badStatus(404, url).description,
              "Error 404 fetching file from:\n"
              "https://www.minorplanetcenter.net/iau/Ephemerides/Comets/Soft01Cmt.txt");
}

TEST(HttpDownload, SendsOneGetOfTheAddressAndNothingElse) {
    const RawHttpServer server("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
    const std::string url = server.url("/iau/Soft%2001Cmt.txt?a=b%20c#part");
    CometTable table;
    EXPECT_EQ(failureOf(download(url, table)),
              "The download from \"" + url + "\" holds no comet elements: it is empty.");
    const std::string port = url.substr(17, url.find('/', 17) - 17);
    EXPECT_EQ(server.lastRequest(),
              "GET /iau/Soft%2001Cmt.txt?a=b%20c HTTP/1.1\r\n"
              "Host: 127.0.0.1:" +
                  port +
                  "\r\n"
                  "User-Agent: varnel-comet-editor/" VARNEL_VERSION
                  "\r\n"
                  "Accept-Encoding: identity\r\n"
                  "Connection: close\r\n");
}

TEST(HttpDownload, GoesThroughTheSystemsProxy) {
    // An http address is asked of the proxy itself; an https one goes through its tunnel.
    const RawHttpServer proxy(
        "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(test::sampleElementList().size()) +
        "\r\n\r\n" + test::sampleElementList());
    const std::string proxyUrl = proxy.url("");
    ::setenv("http_proxy", proxyUrl.c_str(), 1);
    ::setenv("https_proxy", proxyUrl.c_str(), 1);
    struct Case {
        std::string url;
        std::string outcome;
        std::string requestLine;
    };
    const Case cases[] = {
        {"http://list.invalid:8080/Soft01Cmt.txt", "rows added: 3",
         "GET http://list.invalid:8080/Soft01Cmt.txt HTTP/1.1\r\nHost: list.invalid:8080\r\n"},
        {"https://list.invalid/Soft01Cmt.txt", "", "CONNECT list.invalid:443 HTTP/1.1\r\n"},
    };
    for (const Case& c : cases) {
        CometTable table;
        const std::string outcome = failureOf(download(c.url, table));
        if (!c.outcome.empty()) {
            EXPECT_EQ(outcome, c.outcome);
        }
        EXPECT_EQ(proxy.lastRequest().substr(0, c.requestLine.size()), c.requestLine);
    }
    test::bypassProxies();
}

TEST(HttpDownload, AProxyThatCannotBeReachedIsNamed) {
    const std::string proxyUrl = test::refusingUrl("");
    const std::string proxy = proxyUrl.substr(std::string("http://").size());
    ::setenv("http_proxy", proxyUrl.c_str(), 1);
    ::setenv("https_proxy", proxyUrl.c_str(), 1);
    // Asked of the proxy itself, and through its tunnel.
    for (const std::string url :
         {"http://list.invalid/Soft01Cmt.txt", "https://list.invalid/Soft01Cmt.txt"}) {
        CometTable table;
        EXPECT_EQ(failureOf(download(url, table)),
                  "The download from \"" + url + "\" failed: the connection to the proxy \"" +
                      proxy + "\" was refused: nothing listens at that port.");
    }
    test::bypassProxies();

    // A proxy whose name is not known, as the connection reports it for either way.
    const QNetworkProxy named(QNetworkProxy::HttpProxy, QStringLiteral("proxy.example"), 3128);
    const std::string url = "http://list.invalid/Soft01Cmt.txt";
    for (const auto& [error, toProxy] : {std::pair{QAbstractSocket::HostNotFoundError, true},
                                         std::pair{QAbstractSocket::ProxyNotFoundError, false}}) {
        EXPECT_EQ(download_messages::transferFailed(
                      transfer_failures::fromSocket(error, {}, {}, named, toProxy), url)
                      .description,
                  "The download from \"" + url +
                      "\" failed: the host name of the proxy \"proxy.example:3128\" could not be "
                      "found.");
    }
}

TEST(HttpDownload, AnswersAskingForCredentialsOnceWithThoseOfTheAddress) {
    LocalHttpServer server;
    const std::string expected = "Basic cmVhZGVyOnMzY3JldA==";  // reader:s3cret
    std::vector<std::string> received;
    std::mutex receivedMutex;
    server.routes().Get("/list", [&](const httplib::Request& request, httplib::Response& response) {
        const std::string given = request.get_header_value("Authorization");
        {
            const std::lock_guard lock(receivedMutex);
            received.push_back(given);
        }
        if (given == expected) {
            response.set_content(test::sampleElementList(), "text/plain");
        } else {
            response.status = 401;
            response.set_header("WWW-Authenticate", "Basic realm=\"comets\"");
        }
    });
    LocalHttpServer elsewhere;
    elsewhere.routes().Get("/list", [&](const httplib::Request& request, httplib::Response& r) {
        const std::lock_guard lock(receivedMutex);
        received.push_back("elsewhere: " + request.get_header_value("Authorization"));
        r.status = 401;
        r.set_header("WWW-Authenticate", "Basic realm=\"comets\"");
    });
    elsewhere.start();
    const std::string away = elsewhere.url("/list");
    server.routes().Get("/away", [away](const httplib::Request&, httplib::Response& response) {
        response.set_redirect(away, 302);
    });
    server.start();
    auto withUser = [](const std::string& url, const std::string& user) {
        return url.substr(0, 7) + user + "@" + url.substr(7);
    };

    struct Case {
        std::string url;
        std::string outcome;
        std::vector<std::string> received;
    };
    const Case cases[] = {
        {withUser(server.url("/list"), "reader:s3cret"), "rows added: 3", {"", expected}},
        {withUser(server.url("/list"), "reader:wrong"),
         "Error 401 fetching file from:\n" + withUser(server.url("/list"), "reader"),
         {"", "Basic cmVhZGVyOndyb25n"}},
        {server.url("/list"), "Error 401 fetching file from:\n" + server.url("/list"), {""}},
        // Never to another server, even one the address's own server sends it to.
        {withUser(server.url("/away"), "reader:s3cret"),
         "Error 401 fetching file from:\n" + withUser(server.url("/away"), "reader"),
         {"elsewhere: "}},
    };
    for (const Case& c : cases) {
        received.clear();
        CometTable table;
        EXPECT_EQ(failureOf(download(c.url, table)), c.outcome);
        const std::lock_guard lock(receivedMutex);
        EXPECT_EQ(received, c.received) << c.url;
    }
}
