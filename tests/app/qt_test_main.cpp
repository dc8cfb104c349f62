#include <gtest/gtest.h>

#include <QApplication>

#include "app/window_texts.h"

// The window tests need a QApplication; they run on the offscreen platform, also when
// ctest lists the tests at build time without its environment.
int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QString::fromUtf8(varnel::applicationTitle));
    return RUN_ALL_TESTS();
}
