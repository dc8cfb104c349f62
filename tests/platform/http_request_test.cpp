#include <gtest/gtest.h>

#include <QUrl>

#include "platform/http_request.h"

using namespace varnel;

TEST(HttpRequest, NamesTheHostAsTheServerExpectsIt) {
    const std::string tail = "User-Agent: varnel-comet-editor/" VARNEL_VERSION
                             "\r\nAccept-Encoding: identity\r\nConnection: close\r\n";
    struct Case {
        const char* url;
        bool absoluteForm;
        std::string head;  // request line and Host
    };
    const Case cases[] = {
        {"http://host.example/a/b.txt", false, "GET /a/b.txt HTTP/1.1\r\nHost: host.example\r\n"},
        {"https://host.example:443", false, "GET / HTTP/1.1\r\nHost: host.example\r\n"},
        {"http://host.example:443/x", false, "GET /x HTTP/1.1\r\nHost: host.example:443\r\n"},
        {"http://[::1]:8080/x?y=1#z", false, "GET /x?y=1 HTTP/1.1\r\nHost: [::1]:8080\r\n"},
        {"https://[2001:db8::1]/x", false, "GET /x HTTP/1.1\r\nHost: [2001:db8::1]\r\n"},
        {"http://K%C3%B6ln.example/%7Ex y", false,
         "GET /~x%20y HTTP/1.1\r\nHost: xn--kln-sna.example\r\n"},
        {"http://user:pw@host.example:8080/x#z", true,
         "GET http://host.example:8080/x HTTP/1.1\r\nHost: host.example:8080\r\n"},
        {"HTTP://host.example", true,
         "GET http://host.example/ HTTP/1.1\r\nHost: host.example\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(http_request::getRequest(QUrl(QString::fromUtf8(c.url)), c.absoluteForm, {}, {}),
                  c.head + tail + "\r\n")
            << c.url;
    }
    EXPECT_EQ(http_request::getRequest(QUrl("http://h/"), false, "Basic dTpw", "Basic cDpx"),
              "GET / HTTP/1.1\r\nHost: h\r\n" + tail +
                  "Authorization: Basic dTpw\r\nProxy-Authorization: Basic cDpx\r\n\r\n");
}
