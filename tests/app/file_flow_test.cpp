/*
 * Tests the way from a file command to an open file: ask with the command's dialog, look the name
 * up, open it under a free number, and warn if a step fails. The dialog's answers are queued in
 * ScriptedDialogs beforehand, and the requests and warnings it recorded are read afterwards. The
 * number in holder tells how far a run came: it is unchanged if no open was tried, and otherwise
 * the new number or 0.
 */
#include "app/file_flow.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/scripted_dialogs.h"
#include "files/file_messages.h"
#include "support/temp_dir.h"

namespace varnel {
namespace {

using test::ScriptedDialogs;
using test::TempDir;
using ::testing::StartsWith;

// Holds what chooseAndOpenFile works on, so successive runs in a test share the recorded dialogs,
// the open files, the pending error and the number slot. Starting at 7, the slot tells a run that
// leaves it alone from one that sets 0 or takes 1.
struct Flow {
    ScriptedDialogs dialogs;
    NumberedFiles files;
    PendingError pending;
    FileNumber holder = 7;  // whatever an earlier command left there

    std::optional<std::string> run(const FileCommandSettings& settings) {
        return chooseAndOpenFile(settings, holder, dialogs, files, pending);
    }
};

TEST(ChooseAndOpenFile, AsksEachCommandsOwnQuestion) {
    struct Case {
        const FileCommandSettings* settings;
        FileDialogKind kind;
        const char* title;
        const char* filter;
        const char* initialName;
    };
    const Case cases[] = {
        {&openCometFileSettings, FileDialogKind::open, "Open Varnel Comet File",
         "Varnel Files (*.)|*. |All Files (*.*)|*.*", ""},
        {&openElementFileSettings, FileDialogKind::open, "Open SkyMap Comet file",
         "Text Files (*.tle, *.txt)|*.tle;*.txt|All Files (*.*)|*.*", "Soft01Cmt.txt"},
        {&writeCometFileSettings, FileDialogKind::save, "Create Varnel file", "All Files (*.*)|*.*",
         "Varnel Comets"},
    };
    Flow flow;
    for (const Case& c : cases) {
        flow.dialogs.cancel();
        EXPECT_FALSE(flow.run(*c.settings));
    }
    // Stops here if a dialog was not shown, as the loop below indexes the requests by case.
    ASSERT_EQ(flow.dialogs.requests.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const FileDialogRequest& shown = flow.dialogs.requests[i];
        EXPECT_EQ(shown.kind, cases[i].kind) << i;
        EXPECT_EQ(shown.title, cases[i].title) << i;
        EXPECT_EQ(shown.filter, cases[i].filter) << i;
        EXPECT_EQ(shown.initialFileName, cases[i].initialName) << i;
    }
    EXPECT_TRUE(flow.dialogs.warnings.empty());
    EXPECT_EQ(flow.holder, 7) << "a cancel takes no file number";
}

TEST(ChooseAndOpenFile, OpensTheChosenFileUnderAFreeNumber) {
    TempDir dir;
    test::writeBytes(dir.file("list.txt"), "abc");
    Flow flow;
    flow.dialogs.choose(dir.file("list.txt"));
    const auto opened = flow.run(openElementFileSettings);
    ASSERT_TRUE(opened);
    EXPECT_EQ(*opened, dir.file("list.txt"));
    EXPECT_EQ(flow.holder, 1);
    ASSERT_NE(flow.files.contents(1), nullptr);
    EXPECT_EQ(*flow.files.contents(1), "abc");
    EXPECT_TRUE(flow.dialogs.warnings.empty());
}

// The two commands differ after a failed open: the element command sets the slot to 0, the write
// command leaves the number it took. The slot is put at 0 before the second run, so the 1 found
// afterwards comes from that run.
TEST(ChooseAndOpenFile, AFailedOpenWarnsWithItsSentenceAndEmptiesTheSharedSlotOnly) {
    TempDir dir;
    const std::string missing = dir.file("gone.txt");
    const std::string noFolder = dir.file("no/such/folder/comets");
    Flow flow;

    flow.dialogs.choose(missing);
    EXPECT_FALSE(flow.run(openElementFileSettings));
    EXPECT_EQ(flow.holder, 0);

    flow.holder = 0;
    // An empty pending error keeps the first failure out of the second run.
    flow.pending = {};
    flow.dialogs.choose(noFolder);
    EXPECT_FALSE(flow.run(writeCometFileSettings));
    EXPECT_EQ(flow.holder, 1) << "the write command resets nothing after a failed open";

    ASSERT_EQ(flow.dialogs.warnings.size(), 2u);
    EXPECT_EQ(flow.dialogs.warnings[0], file_messages::notFound(missing).description);
    EXPECT_THAT(flow.dialogs.warnings[1],
                StartsWith("The file \"" + noFolder + "\" could not be written: "));
    EXPECT_FALSE(flow.files.isOpen(1));
}

// The dialog can fail and still hand over a name. Soft01Cmt.txt passes the look-up, so the
// dialog's own failure is shown; the name of 300 characters does not, and that later failure takes
// its place. Either way a run shows one warning.
TEST(ChooseAndOpenFile, ADialogFailureIsShownUnlessTheLookUpFailsAfterIt) {
    const Failure dialogFailure{FailureKind::badFileName,
                                "The file name is longer than the dialog can hold."};
    const std::string tooLong(300, 'n');  // one name longer than any file system allows
    Flow flow;
    flow.dialogs.fail(dialogFailure, "Soft01Cmt.txt");
    EXPECT_FALSE(flow.run(openElementFileSettings));
    flow.pending = {};
    flow.dialogs.fail(dialogFailure, "/tmp/" + tooLong);
    EXPECT_FALSE(flow.run(openElementFileSettings));

    ASSERT_EQ(flow.dialogs.warnings.size(), 2u);
    EXPECT_EQ(flow.dialogs.warnings[0], dialogFailure.description);
    const std::string reason = std::make_error_code(std::errc::filename_too_long).message();
    EXPECT_EQ(flow.dialogs.warnings[1],
              "The name \"/tmp/" + tooLong + "\" cannot be used for a file: " + reason + ".");
    EXPECT_EQ(flow.holder, 7) << "nothing was opened, so no number was taken";
}

TEST(ChooseAndOpenFile, WithEveryNumberTakenSaysSoAndOpensNothing) {
    TempDir dir;
    test::writeBytes(dir.file("a"), "x");
    Flow flow;
    // Opens the same file under each number, so the search for a free one must fail. The slot then
    // goes from 7 to 0 while file 7 stays open: clearing the slot does not close the number it
    // held.
    for (FileNumber n = 1; n <= NumberedFiles::maxFileNumber; ++n) {
        ASSERT_TRUE(flow.files.openFileNumber(n, dir.file("a"), OpenMode::binaryRead).ok());
    }
    flow.dialogs.choose(dir.file("a"));
    EXPECT_FALSE(flow.run(openCometFileSettings));
    ASSERT_EQ(flow.dialogs.warnings.size(), 1u);
    EXPECT_EQ(flow.dialogs.warnings[0], file_messages::tooManyFiles().description);
    EXPECT_EQ(flow.holder, 0);
    EXPECT_TRUE(flow.files.isOpen(7)) << "another file's number is left alone";
}

// A missing file, a folder, a path that goes on below a plain file and an empty name all pass: the
// look-up judges whether the name can be looked up, not whether it can be opened.
TEST(LookUpFile, RefusesOnlyANameTheFileSystemCannotLookUp) {
    TempDir dir;
    test::writeBytes(dir.file("Soft01Cmt.txt"), "x");
    test::writeBytes(dir.file(".hidden"), "x");
    for (const std::string& path :
         {dir.file("Soft01Cmt.txt"), dir.file("missing"), dir.path().string(), dir.file(".hidden"),
          dir.file("Soft01Cmt.txt/below"), std::string()}) {
        const Result<void> found = lookUpFile(path);
        EXPECT_TRUE(found.ok()) << path << ": " << found.failure().description;
    }

    // Longer than any file name the system allows.
    const std::string tooLong = dir.file(std::string(300, 'a'));
    const Result<void> found = lookUpFile(tooLong);
    ASSERT_FALSE(found.ok());
    EXPECT_EQ(found.failure().kind, FailureKind::badFileName);
    EXPECT_THAT(found.failure().description,
                StartsWith("The name \"" + tooLong + "\" cannot be used for a file: "));
}

}  // namespace
}  // namespace varnel
