#include <gtest/gtest.h>

#include <QCoreApplication>

#include "support/local_http_server.h"

// Qt Network's event loop needs an application object; no window is involved.
int main(int argc, char* argv[]) {
    varnel::test::bypassProxies();
    testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
