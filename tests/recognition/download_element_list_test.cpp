// Tests of downloading an element list: the body read into rows, refusals and failures.
#include <gtest/gtest.h>

#include <chrono>

#include "recognition/download_element_list.h"
#include "support/fixtures.h"
#include "support/scripted_http_client.h"

using namespace varnel;
using namespace std::chrono_literals;
using test::ScriptedHttpClient;

namespace {

const std::string url = "https://comets.example/Soft01Cmt.txt";

TransferFailure failure(TransferProblem problem, std::string description = {}) {
    TransferFailure f;
    f.problem = problem;
    f.description = std::move(description);
    return f;
}

}  // namespace

TEST(DownloadElementList, AppendsOneUntickedRowPerLineAfterTheRowsThere) {
    ScriptedHttpClient client;
    // A list that is not UTF-8 is read as Windows-1252, as a file is.
    client.respond(
        200, test::sampleElementList() +
                 test::elementLine({"C/2025 K1 L\xE9mery", "2025", "11", "8.4000", "0.512345",
                                    "1.000012", "12.3456", "45.6789", "123.4567", "9.0", "4.0"}) +
                 "\r\n");
    CometTable table = test::twoTickedRows();
    const auto added = test::appendDownload(client, url, table);
    ASSERT_TRUE(added.ok()) << added.failure().description;
    EXPECT_EQ(added.value(), 4);
    EXPECT_EQ(client.opened, std::vector<std::string>{url});

    ASSERT_EQ(table.Count(), 6);
    EXPECT_EQ(*table.Item(1), *test::twoTickedRows().Item(1));
    EXPECT_EQ(*table.Item(2), *test::twoTickedRows().Item(2));
    CometRow haleBopp;
    test::fillRow(haleBopp, "C/1995 O1 Hale-Bopp",
                  {"1997", "03", "29.0284", "0.994895", "0.925995", "89.7335", "281.8097",
                   "130.7313", "-2.0", "4.0"},
                  false);
    EXPECT_EQ(*table.Item(4), haleBopp) << "names trimmed, nothing ticked";
    EXPECT_EQ(table.Item(6)->Text(), "C/2025 K1 L\xC3\xA9mery");
    EXPECT_EQ(table.checkedCount(), 2);
}

TEST(DownloadElementList, TwiceGivesEveryCometTwiceAndKeepsTheTicks) {
    ScriptedHttpClient client;
    client.respond(200, test::sampleElementList());
    client.respond(200, test::sampleElementList());
    CometTable table;
    ASSERT_TRUE(test::appendDownload(client, url, table).ok());
    table.Item(2)->setChecked(true);
    ASSERT_TRUE(test::appendDownload(client, url, table).ok());
    ASSERT_EQ(table.Count(), 6);
    for (std::int32_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(table.Item(i + 3)->Text(), table.Item(i)->Text());
        EXPECT_EQ(table.Item(i + 3)->SubItems(3), table.Item(i)->SubItems(3));
        EXPECT_FALSE(table.Item(i + 3)->Checked());
    }
    EXPECT_EQ(table.checkedCount(), 1);
}

TEST(DownloadElementList, AnyFailureLeavesTheTableAndSaysWhatWentWrong) {
    TransferFailure stalled = failure(TransferProblem::stalled);
    stalled.timeLimit = 30s;
    TransferFailure tookTooLong = failure(TransferProblem::tookTooLong);
    tookTooLong.timeLimit = 5min;
    TransferFailure tooLarge = failure(TransferProblem::bodyTooLarge);
    tooLarge.byteLimit = 64 * 1024 * 1024;
    TransferFailure cutShort = failure(TransferProblem::cutShort);
    cutShort.byteLimit = 1000;
    cutShort.bytesReceived = 500;

    const std::string from = "The download from \"" + url + "\" ";
    struct Case {
        int status;  // 0: the transfer fails
        TransferFailure failure;
        FailureKind kind;
        std::string message;
    };
    const Case cases[] = {
        {404, {}, FailureKind::network, "Error 404 fetching file from:\n" + url},
        {204, {}, FailureKind::network, "Error 204 fetching file from:\n" + url},
        {0, failure(TransferProblem::cancelled), FailureKind::cancelled, from + "was cancelled."},
        {0, stalled, FailureKind::network, from + "was given up: no data arrived for 30 seconds."},
        {0, tookTooLong, FailureKind::network,
         from + "was given up: it did not finish within 5 minutes."},
        {0, tooLarge, FailureKind::network,
         from + "was refused: the element list is larger than 64 MiB, far more than any comet "
                "list."},
        {0, cutShort, FailureKind::network,
         from + "was cut short: the connection closed after 500 of the 1000 bytes announced."},
        {0, failure(TransferProblem::notHttpAddress), FailureKind::network,
         from + "failed: only http and https addresses can be fetched."},
        {0, failure(TransferProblem::malformedStatusLine), FailureKind::network,
         from + "failed: the server sent no HTTP status."},
        {0, failure(TransferProblem::failed, "Connection refused"), FailureKind::network,
         from + "failed: Connection refused."},
        {0, failure(TransferProblem::failed), FailureKind::network,
         from + "failed: no reason was given."},
    };
    for (const Case& c : cases) {
        ScriptedHttpClient client;
        if (c.status != 0) {
            client.respond(c.status, test::sampleElementList());
        } else {
            client.fail(c.failure);
        }
        CometTable table = test::twoTickedRows();
        const auto added = test::appendDownload(client, url, table);
        ASSERT_FALSE(added.ok()) << c.message;
        EXPECT_EQ(added.failure().description, c.message);
        EXPECT_EQ(added.failure().kind, c.kind) << c.message;
        EXPECT_EQ(table, test::twoTickedRows()) << c.message;
    }
}

TEST(DownloadElementList, CountsTheCometsItsRowsWillHoldBeforeMakingThem) {
    const std::string lines = test::sampleElementList();
    std::string utf16 = "\xFF\xFE";
    for (const char c : lines) {
        utf16 += c;
        utf16 += '\0';
    }
    const std::pair<std::string, std::int64_t> cases[] = {
        {lines, 3},
        {"\xEF\xBB\xBF" + lines, 3},
        {utf16, 3},
        {lines + "C/2025 K1 L\xE9mery\r\n", 4},
        // An end-of-file mark, and what may pad after it, is no line.
        {"\xEF\xBB\xBF" + lines + "\x1A\x1A \x1A", 3},
        {lines + "a last line\n", 4},
    };
    for (const auto& [body, comets] : cases) {
        ScriptedHttpClient client;
        client.respond(200, body, /*lengthAnnounced=*/true);
        const auto list = downloadElementList(client, url);
        ASSERT_TRUE(list.ok()) << list.failure().description;
        EXPECT_EQ(list.value().comets(), comets) << body;
        CometTable table;
        EXPECT_EQ(list.value().appendRowsTo(table), comets) << body;
        EXPECT_EQ(table.Count(), comets) << body;
        if (comets > 0) {
            EXPECT_EQ(table.Item(1)->Text(), "C/1942 EA Vaisala") << body;
        }
    }
}
