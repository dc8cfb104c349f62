/*
 * Runs fetchElementList against a scripted client and checks two promises: a complete body comes
 * back byte for byte, and one that stops inside a line becomes a failure that says why. Each case
 * makes its own client, scripts one response, then fetches.
 */
#include <gtest/gtest.h>

#include "elements/download_elements.h"
#include "support/fixtures.h"
#include "support/scripted_http_client.h"

using namespace varnel;
using test::ScriptedHttpClient;

namespace {

const std::string url = "https://comets.example/Soft01Cmt.txt";

}  // namespace

TEST(FetchElementList, GivesTheBodyAsTheServerSentIt) {
    // The byte-order mark, the lone 0xE9 and the NUL would show any decoding or trimming. The
    // length 9 is given because the literal alone would end at its NUL.
    const std::string body =
        "\xEF\xBB\xBF" + test::sampleElementList() + std::string("L\xE9mery\0\r\n", 9);
    ScriptedHttpClient client;
    client.respond(200, body);
    const auto fetched = fetchElementList(client, url);
    ASSERT_TRUE(fetched.ok()) << fetched.failure().description;
    EXPECT_EQ(fetched.value(), body);
}

TEST(FetchElementList, ABodyThatEndsInsideALineWasCutShort) {
    const std::string list = test::sampleElementList();
    // A sample line is 126 bytes and its LF, so this stops 60 bytes into the second line, at byte
    // 187.
    const std::string cut = list.substr(0, 127 + 60);
    const std::string cutShort =
        "The download from \"" + url +
        "\" was cut short: it ended after 187 bytes in the middle of a line, and the server had "
        "not announced its length.";
    struct Case {
        std::string body;
        bool lengthAnnounced;
        std::string outcome;  // the failure, or empty
    };
    // An empty body, a lone CR as the last end, and spaces with 0x1A after the last line all count
    // as whole.
    const Case cases[] = {
        {cut, false, cutShort},
        {list, false, ""},
        {list.substr(0, 127 + 126) + "\r", false, ""},
        {"", false, ""},
        {list + "  \x1A", false, ""},
        // An announced length that ends inside a line cut the list just the same.
        {cut, true,
         "The download from \"" + url +
             "\" was cut short: it ended in the middle of a line, after the 187 bytes the "
             "server announced."},
        {list, true, ""},
    };
    for (const Case& c : cases) {
        ScriptedHttpClient client;
        client.respond(200, c.body, c.lengthAnnounced);
        const auto fetched = fetchElementList(client, url);
        EXPECT_EQ(fetched.ok() ? "" : fetched.failure().description, c.outcome) << c.body.size();
    }
}
