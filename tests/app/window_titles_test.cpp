// The titles of the window and its dialogs as the window manager reads them, on a real
// X server (the test runs under Xvfb): Qt decorates titles there, and only there.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/application_setup.h"
#include "app/comet_table_model.h"
#include "app/criteria_dialog.h"
#include "app/file_flow.h"
#include "app/form1.h"
#include "app/qt_dialogs.h"
#include "app/window_texts.h"

namespace varnel {
namespace {

xcb_atom_t atomNamed(xcb_connection_t* connection, const std::string& name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.c_str());
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The _NET_WM_NAME of a shown window, the title a window manager puts on it.
std::string titleAsShown(QWidget& window) {
    window.show();
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    EXPECT_NE(x11, nullptr) << "not on the xcb platform";
    if (x11 == nullptr) {
        return {};
    }
    xcb_connection_t* connection = x11->connection();
    // A round trip on Qt's own connection: the server has seen all Qt asked of it.
    const xcb_get_property_cookie_t cookie = xcb_get_property(
        connection, 0, static_cast<xcb_window_t>(window.winId()),
        atomNamed(connection, "_NET_WM_NAME"), atomNamed(connection, "UTF8_STRING"), 0, 1024);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    window.hide();
    if (!reply) {
        return {};
    }
    return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                       static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
}

TEST(WindowTitles, AreShownAsTheyStand) {
    Form1 window;
    EXPECT_EQ(titleAsShown(window), "The Varnel Comet Editor");

    for (const FileCommandSettings* s :
         {&openCometFileSettings, &openElementFileSettings, &writeCometFileSettings}) {
        QFileDialog dialog(&window);
        configureFileDialog(dialog,
                            {s->dialogKind, dialogFlagsFor(s->dialogKind), std::string(s->title),
                             std::string(s->filter), std::string(s->initialFileName)},
                            QDir::tempPath());
        EXPECT_EQ(titleAsShown(dialog), s->title);
    }

    QMessageBox warning(&window);
    configureWarningBox(warning, "The file was not found.");
    EXPECT_EQ(titleAsShown(warning), applicationTitle);

    CriteriaFields fields;
    CometTable table;
    CometTableModel list(table, nullptr);
    CriteriaDialog criteria(fields, list, &window);
    EXPECT_EQ(titleAsShown(criteria), "Tick by criteria");
}

}  // namespace
}  // namespace varnel

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    varnel::setUpApplication();
    return RUN_ALL_TESTS();
}
