/*
 * Drives the command behind the cmdWeb button against an HTTP server run by the test, then checks
 * the list, the warnings, the focus and the progress dialog. A test sets the address with pointAt
 * and presses the button; the press returns once the download has ended, so whatever must happen
 * during it runs from a timer inside the command's own event loop. The last test checks the
 * byte-count wording directly and needs neither window nor server.
 */
#include <QProgressDialog>
#include <QTimer>
#include <string_view>

#include "app/download_command.h"
#include "app/form1_fixture.h"
#include "app/window_texts.h"
#include "support/fixtures.h"
#include "support/local_http_server.h"

namespace varnel::test {
namespace {

constexpr const char* listPath = "/iau/Ephemerides/Comets/Soft01Cmt.txt";

// Adds a local server to the window fixture, with one route for each kind of answer: a usable
// list, a web page, an empty body, a 404 and a body that stalls. As a member of the derived class,
// the server is destroyed before the window held by the base class.
class WebDownload : public Form1Test {
  protected:
    WebDownload() {
        bypassProxies();
        server.routes().Get(listPath, [](const httplib::Request&, httplib::Response& response) {
            response.set_content(sampleElementList(), "text/plain");
        });
        server.routes().Get(
            "/maintenance", [](const httplib::Request&, httplib::Response& response) {
                response.set_content("<html><body>Back soon</body></html>\n", "text/html");
            });
        server.routes().Get("/nothing", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("", "text/plain");
        });
        server.routes().Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
        });
        server.routes().Get("/stall", [this](const httplib::Request&, httplib::Response& response) {
            // Announces 1000 bytes, sends the first 10 and then blocks. The client so knows the
            // full length, gets one small piece and waits for the rest until it times out or is
            // cancelled.
            response.set_content_provider(
                1000, "text/plain", [this](std::size_t, std::size_t, httplib::DataSink& sink) {
                    sink.write("C/1942 EA ", 10);
                    server.hangUntilShutdown();
                    return false;
                });
        });
        server.start();
        // Should something go wrong, the test ends in seconds rather than minutes.
        form->downloadCommand().clientOptions().idleTimeout = std::chrono::seconds(5);
    }

    void pointAt(const char* path) { form->downloadCommand().setAddress(server.url(path)); }
    QProgressDialog* progressDialog() const { return form->findChild<QProgressDialog*>(); }

    LocalHttpServer server;
};

TEST_F(WebDownload, PressingGetAppendsTheCometsAfterTheTickedRows) {
    openElementList(sampleElementList());
    clickCheckBox(1);
    pointAt(listPath);

    // The focus starts on the button, so finding it on the list afterwards shows that the command
    // moved it.
    button("cmdWeb")->setFocus();
    press("cmdWeb");
    EXPECT_TRUE(script->warnings.empty());
    EXPECT_EQ(progressDialog(), nullptr) << "the progress dialog is gone";
    EXPECT_EQ(form->focusWidget(), list()) << "the list has the focus, ready for Ctrl+A, Space";
    const QAbstractItemModel* model = list()->model();
    ASSERT_EQ(model->rowCount(), 6);
    EXPECT_EQ(model->index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    // Rows 0 and 3 are the same comet: the one loaded from the file keeps its three trailing
    // spaces, the downloaded one has lost them.
    EXPECT_EQ(model->index(0, 0).data().toString(), "C/1942 EA Vaisala   ");
    EXPECT_EQ(model->index(3, 0).data().toString(), "C/1942 EA Vaisala") << "names trimmed";
    EXPECT_EQ(model->index(4, 10).data().toString(), "4.0");
    for (int row = 3; row < 6; ++row) {
        EXPECT_EQ(model->index(row, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    }

    // A second press appends the same three comets again, 6 + 3 = 9, so names already listed are
    // not filtered out. The tick set before both downloads is still the one tick.
    press("cmdWeb");
    EXPECT_EQ(model->rowCount(), 9);
    EXPECT_EQ(form->table().checkedCount(), 1);
}

TEST_F(WebDownload, FailuresShowTheirWarningAndLeaveTheList) {
    openElementList(sampleElementList());
    clickCheckBox(0);
    const CometTable before = form->table();

    const std::pair<const char*, std::string> cases[] = {
        {"/missing", "Error 404 fetching file from:\n" + server.url("/missing")},
        {"/stall", "The download from \"" + server.url("/stall") +
                       "\" was given up: no data arrived for 200 milliseconds."},
        {"/maintenance", "The download from \"" + server.url("/maintenance") +
                             "\" holds no comet elements: it is a web page (HTML), not an "
                             "element list."},
        {"/nothing", "The download from \"" + server.url("/nothing") +
                         "\" holds no comet elements: it is empty."},
    };
    for (const auto& [path, warning] : cases) {
        // Cleared for each case because the comparison below expects exactly one warning. The
        // focus is put back on the button as well, since a successful download would move it to
        // the list.
        script->warnings.clear();
        pointAt(path);
        // Only the stalled server is waited for briefly: a slow machine, or a sanitizer,
        // must not make the others time out.
        form->downloadCommand().clientOptions().idleTimeout = std::string_view(path) == "/stall"
                                                                  ? std::chrono::milliseconds(200)
                                                                  : std::chrono::milliseconds(5000);
        button("cmdWeb")->setFocus();
        press("cmdWeb");
        EXPECT_EQ(script->warnings, std::vector<std::string>{warning});
        EXPECT_EQ(form->table(), before);
        EXPECT_EQ(form->focusWidget(), button("cmdWeb")) << "nothing arrived for the list";
        EXPECT_EQ(progressDialog(), nullptr);
    }
}

// The stalled route holds the download at 10 of 1000 bytes, which gives the timer time to find the
// dialog and press Cancel. If Cancel did nothing, the fixture's idle timeout of 5 seconds would
// end the download with a warning, and the test would fail instead of hanging.
TEST_F(WebDownload, CancelInTheProgressDialogEndsItQuietly) {
    openElementList(sampleElementList());
    pointAt("/stall");
    const std::string heading =
        "Downloading the comet element list from:\n" + server.url("/stall") + "\n\n";

    // Looks at the dialog from inside the download's event loop, until the first bytes
    // show in it, then presses its Cancel button.
    bool pressed = false;
    QTimer watcher;
    watcher.setInterval(1);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        QProgressDialog* dialog = progressDialog();
        if (dialog == nullptr || pressed) {
            return;
        }
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), dialog) << "the window takes no input";
        // A tick can find the dialog before the first piece has arrived. Its label must then count
        // 0 bytes, and the remaining checks wait for a later tick; any third text fails the test.
        if (dialog->labelText().toStdString() != heading + "10 bytes received.") {
            EXPECT_EQ(dialog->labelText().toStdString(), heading + "0 bytes received.");
            return;
        }
        EXPECT_EQ(dialog->maximum(), 1000);
        EXPECT_EQ(dialog->value(), 10);
        auto* cancel = dialog->findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->text(), "Cancel");
        // Set before the click, so that a tick arriving while the click is handled stops at the
        // check above.
        pressed = true;
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    watcher.start();
    press("cmdWeb");
    watcher.stop();

    EXPECT_TRUE(pressed);
    // The streamed front() is evaluated just when the expectation fails, which is when there is a
    // warning to show.
    EXPECT_TRUE(script->warnings.empty()) << script->warnings.front();
    EXPECT_EQ(list()->model()->rowCount(), 3);
    EXPECT_EQ(progressDialog(), nullptr);
}

// In a plain Qt dialog Enter presses the default button, which here would be Cancel and would
// abort the download. The keys are sent while the transfer stands still at 10 bytes, to the dialog
// and to its focused button.
TEST_F(WebDownload, EnterInTheProgressDialogGoesOnAndEscCancels) {
    openElementList(sampleElementList());
    pointAt("/stall");

    // From inside the download's event loop, once the first bytes have come: Enter and
    // Return go on with the download, Esc ends it.
    bool escaped = false;
    QTimer watcher;
    watcher.setInterval(1);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        QProgressDialog* dialog = progressDialog();
        if (dialog == nullptr || escaped || dialog->value() != 10) {
            return;
        }
        // To the dialog, and to its Cancel button, which has the focus.
        ASSERT_NE(dialog->focusWidget(), nullptr);
        for (QWidget* target : {static_cast<QWidget*>(dialog), dialog->focusWidget()}) {
            for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
                QTest::keyClick(target, key);
                EXPECT_FALSE(dialog->wasCanceled()) << key;
                EXPECT_TRUE(dialog->isVisible()) << key;
            }
        }
        escaped = true;
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    watcher.start();
    press("cmdWeb");
    watcher.stop();

    EXPECT_TRUE(escaped);
    EXPECT_TRUE(script->warnings.empty()) << script->warnings.front();
    EXPECT_EQ(list()->model()->rowCount(), 3);
    EXPECT_EQ(progressDialog(), nullptr);
}

TEST_F(WebDownload, AListThatWouldTakeTheWindowPastItsRowsIsRefusedAndTheListStays) {
    // Qt's model checker walks every row at each change, which takes seconds here.
    checker.reset();
    // Rows with nothing in them: the window's limit counts rows, and these cost least.
    CometTable rows;
    // Starting at 1 makes maxTableRows - 1 rows, 1999999 with the limit of 2000000, so one place
    // stays free.
    for (std::int32_t i = 1; i < maxTableRows; ++i) {
        rows.Add();
    }
    rows.Item(maxTableRows - 1)->setText("the last row");
    ASSERT_TRUE(form->listModel().appendRows(std::move(rows)));
    pointAt(listPath);

    // 1999999 + 3 = 2000002 is over the limit by two. The free place is not filled with the first
    // comet: a download is added whole or not at all.
    press("cmdWeb");
    EXPECT_EQ(script->warnings,
              std::vector<std::string>{
                  "The list from \"" + server.url(listPath) +
                  "\" holds 3 comets, which with the 1999999 already listed makes more than the "
                  "2000000 the window can hold, so none was added. varnel-comets convert and "
                  "list take lists of any length."});
    EXPECT_EQ(list()->model()->rowCount(), maxTableRows - 1);
    EXPECT_EQ(form->table().Item(maxTableRows - 1)->Text(), "the last row");
    EXPECT_EQ(progressDialog(), nullptr);

    // One row more fills the list to its limit exactly; past it nothing goes in.
    CometTable one;
    one.Add().setText("the limit");
    ASSERT_TRUE(form->listModel().appendRows(std::move(one)));
    CometTable another;
    another.Add();
    EXPECT_FALSE(form->listModel().appendRows(std::move(another)));
    EXPECT_EQ(list()->model()->rowCount(), maxTableRows);
    EXPECT_EQ(form->table().Item(maxTableRows)->Text(), "the limit");
}

// Checks both sides of the unit steps. 1048575 bytes are one short of a MiB and read 1023 KiB, so
// KiB are rounded down to whole ones; 1024 * 1024 * 3 / 2 = 1572864 bytes read 1.5 MiB, with one
// decimal.
TEST(DownloadProgressText, CountsWhatHasArrivedWithoutALocale) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0 bytes received."},
        {1, "1 byte received."},
        {1023, "1023 bytes received."},
        {1024, "1 KiB received."},
        {1024 * 1024 - 1, "1023 KiB received."},
        {1024 * 1024 * 3 / 2, "1.5 MiB received."},
        {64 * 1024 * 1024, "64.0 MiB received."},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(window_texts::describeReceived(bytes), text) << bytes;
    }
}

}  // namespace
}  // namespace varnel::test
