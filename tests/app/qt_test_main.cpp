#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "app/application_setup.h"

// The window tests need a QApplication; they run on the offscreen platform, also when
// ctest lists the tests at build time without its environment. Whatever Qt would keep
// in the user's configuration goes to a folder of their own, never to the tester's.
int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const QTemporaryDir configuration;
    qputenv("XDG_CONFIG_HOME", configuration.path().toLocal8Bit());
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    varnel::setUpApplication();
    return RUN_ALL_TESTS();
}
