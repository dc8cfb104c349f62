#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "elements/download_elements.h"
#include "elements/download_messages.h"
#include "platform/qt_http_client.h"
#include "support/fixtures.h"
#include "support/local_http_server.h"
#include "support/test_certificate.h"

using namespace varnel;
using namespace std::chrono_literals;
using test::LocalHttpServer;

namespace {

// Three comets of the published list and a fourth whose name is in Windows-1252.
std::string listWithLatin1Name() {
    return test::sampleElementList() +
           test::elementLine({"C/2025 K1 L\xE9mery", "2025", "11", "8.4000", "0.512345", "1.000012",
                              "12.3456", "45.6789", "123.4567", "9.0", "4.0"}) +
           "\n";
}

void serve(httplib::Server& routes, const char* path, std::string body, int status = 200) {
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
    QtHttpClient client(std::move(options));
    return downloadElementList(client, url, table);
}

std::string failureOf(const Result<std::int32_t>& result) {
    return result.ok() ? "rows added: " + std::to_string(result.value())
                       : result.failure().description;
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
        {test::refusingUrl("/Soft01Cmt.txt"), "failed: Connection refused."},
        {server.url("/cut"),
         "was cut short: the connection closed after 500 of the 1000 bytes announced."},
        {server.url("/loop"), "failed: Too many redirects."},
        {"ftp://127.0.0.1/Soft01Cmt.txt", "failed: Only http and https addresses can be fetched."},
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
        {"/silent", 200ms, 60s, "was given up: no data arrived for 200 milliseconds."},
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
    QtHttpClient client(options);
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
    const auto added = downloadElementList(client, server.url("/stall"), table);
    ASSERT_FALSE(added.ok());
    EXPECT_EQ(added.failure().number, failure_number::cancelled);
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.back(), 10);
    EXPECT_EQ(table, test::twoTickedRows());

    // A Cancel that comes before the request has gone out is not lost.
    QtHttpClient early(options);
    early.cancel();
    const auto none = downloadElementList(early, server.url("/stall"), table);
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.failure().number, failure_number::cancelled);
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
    EXPECT_EQ(failureOf(download(secure.url("/down"), table, trusting)),
              "The download from \"" + secure.url("/down") + "\" failed: Insecure redirect.");
    // Without being told to trust it, the self-signed certificate is refused.
    EXPECT_THAT(failureOf(download(secure.url("/Soft01Cmt.txt"), table)),
                ::testing::StartsWith("The download from \"" + secure.url("/Soft01Cmt.txt") +
                                      "\" failed: SSL handshake failed"));
    EXPECT_EQ(table.Count(), 3);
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
    EXPECT_EQ(sentence(TransferProblem::tooLarge),
              opening +
                  "was refused: the element list is larger than 64 MiB, far more than any comet "
                  "list.");
    EXPECT_EQ(download_messages::badStatus(404, url).description,
              "Error 404 fetching file from:\n"
              "https://www.minorplanetcenter.net/iau/Ephemerides/Comets/Soft01Cmt.txt");
}
