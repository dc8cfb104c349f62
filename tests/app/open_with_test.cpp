// A file named on the command line, as a file manager's "Open with" names it: opened by
// the button for what it holds, without the dialog, with that button's warnings.

#include "app/command_line.h"
#include "app/form1_fixture.h"
#include "cometfile/comet_writer.h"
#include "support/fixtures.h"

namespace varnel::test {
namespace {

using OpenWith = Form1Test;

TEST_F(OpenWith, AFileIsOpenedByTheButtonForWhatItHolds) {
    CometTable comets;
    fillRow(comets.Add(), "2P/Encke",
            {"2023", "10", "22.5", "0.85", "0.34", "11.5", "334.2", "187.3", "14.0", "6.0"}, true);
    const std::string page = "<!DOCTYPE html>\n<html><body>Not here</body></html>\n";
    const struct {
        const char* holds;
        std::optional<std::string> bytes;  // nothing: no such file
        const char* button;                // the one that opens it
    } cases[] = {
        {"an element list", sampleElementList(), "cmdOpenSMP"},
        {"a comet file", encodeCometFile(comets).bytes, "cmdOpenVRNL"},
        {"a comet file cut short", encodeCometFile(comets).bytes.substr(0, 60), "cmdOpenVRNL"},
        {"a comet file of no comets", std::string(4, '\0'), "cmdOpenVRNL"},
        {"a web page", page, "cmdOpenSMP"},
        {"nothing", std::string(), "cmdOpenSMP"},
        {"no file", std::nullopt, "cmdOpenSMP"},
    };
    const std::string path = dir.file("opened with");
    for (const auto& c : cases) {
        std::filesystem::remove(path);
        if (c.bytes) {
            writeBytes(path, *c.bytes);
        }
        // As the button opens it, after a list was loaded.
        openElementList(sampleElementList());
        script->warnings.clear();
        script->choose(path);
        press(c.button);
        const CometTable byButton = form->table();
        const std::vector<std::string> buttonWarnings = script->warnings;

        openElementList(sampleElementList());
        script->warnings.clear();
        const std::size_t dialogsBefore = script->requests.size();
        form->openFile(path);
        EXPECT_EQ(script->requests.size(), dialogsBefore) << c.holds << ": no dialog";
        EXPECT_EQ(form->table(), byButton) << c.holds;
        EXPECT_EQ(script->warnings, buttonWarnings) << c.holds;
        EXPECT_FALSE(form->numberedFiles().isOpen(1)) << c.holds;
    }

    // The next dialog is a person's again.
    script->cancel();
    press("cmdOpenVRNL");
    EXPECT_EQ(script->requests.back().title, "Open Varnel Comet File");
}

// The file is opened once the window stands where the window manager put it: a warning
// about it, centred over the window, is then over the window, not over the corner of the
// screen where the window was before it was placed.
TEST(OpenWithAtStart, TheFileWaitsForTheWindowOnTheScreenAndItsWarningOpensOverIt) {
    TempDir dir;
    const std::string path = dir.file("page.html");
    writeBytes(path, "<!DOCTYPE html>\n<html><body>Not here</body></html>\n");
    auto dialogs = std::make_unique<ScriptedDialogs>();
    ScriptedDialogs* script = dialogs.get();
    Form1 form(std::move(dialogs));
    form.openFileOnceShown(path);
    QCoreApplication::processEvents();
    EXPECT_EQ(script->warnings, std::vector<std::string>{}) << "not before the window is shown";

    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QCoreApplication::processEvents();
    ASSERT_EQ(script->warnings.size(), 1U);
    EXPECT_EQ(script->warnings.front(),
              "The file \"" + path +
                  "\" holds no comet elements: it is a web page (HTML), not an element list.");
    form.close();
}

TEST(EditorCommandLine, TheFileToOpenIsTheFirstArgumentThatIsNoOption) {
    const struct {
        std::vector<std::string> args;
        std::optional<std::string> file;
    } cases[] = {
        {{}, std::nullopt},
        {{"Soft01Cmt.txt"}, "Soft01Cmt.txt"},
        {{"--strict", "Varnel Comets", "other"}, "Varnel Comets"},
        {{"-x", "--"}, std::nullopt},
        {{"--", "--help"}, "--help"},
        {{"-"}, "-"},
        {{"-h"}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(editorFileFor(c.args), c.file) << ::testing::PrintToString(c.args);
    }
}

}  // namespace
}  // namespace varnel::test
