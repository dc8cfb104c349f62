// The application's name, version, desktop entry and icon, and Qt's own settings pointed
// nowhere so that its file dialog keeps no history behind the editor's back.
#include "app/application_setup.h"

#include <QApplication>
#include <QSettings>

#include "app/app_icon.h"

namespace varnel {

namespace {

// The editor keeps the place in a file of its own (place_settings.h) and nothing else,
// but Qt's own file dialog stores its history, last folder and view in the user's
// QtProject.conf whenever it closes, and reads them back. Pointed at a folder that can
// never exist, its settings are neither read nor written: a path under /dev/null cannot
// be a folder.
void keepNoSettings() {
    const QString nowhere = QStringLiteral("/dev/null");
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, nowhere);
        QSettings::setPath(format, QSettings::SystemScope, nowhere);
    }
}

}  // namespace

void setUpApplication() {
    QApplication::setApplicationName(QStringLiteral("varnel-comet-editor"));
    QApplication::setApplicationVersion(QStringLiteral(VARNEL_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(VARNEL_APP_ID));
    QApplication::setWindowIcon(applicationIcon());
    // No display name: Qt would add it to every window's title ("Create Varnel file —
    // Varnel Comet Editor"), and each window names itself already.
    keepNoSettings();
}

}  // namespace varnel
