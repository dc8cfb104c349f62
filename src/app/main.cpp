#include <QApplication>

#include "app/app_icon.h"
#include "app/form1.h"
#include "app/window_texts.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("varnel-comet-editor"));
    QApplication::setApplicationDisplayName(QString::fromUtf8(varnel::applicationTitle));
    QApplication::setApplicationVersion(QStringLiteral(VARNEL_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("varnel-comet-editor"));
    QApplication::setWindowIcon(varnel::applicationIcon());

    varnel::Form1 window;
    window.show();
    return QApplication::exec();
}
