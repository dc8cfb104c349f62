/*
 * Checks how the file commands' filter strings and settings become Qt dialogs. translateFilter
 * splits a string into entries, configureFileDialog hands these to a QFileDialog, and a proxy
 * model hides the files that Qt's own patterns cannot exclude. Some tests only inspect a
 * configured dialog. Others run it modally, and there the code that answers the dialog must be
 * connected or queued before the blocking call. The message box tests check text, icon and buttons
 * without showing a box.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/file_flow.h"
#include "app/name_filters.h"
#include "app/qt_dialogs.h"

namespace varnel {
namespace {

// A filter alternates descriptions and patterns, separated by "|", with ";" between the patterns
// of one entry. Qt has no pattern for a name without extension, so "*." widens to "*" and
// noExtension records the difference. "*.*" also becomes "*", but without the flag. In the mixed
// entry the "*" already covers "*.dat", and a description without patterns gets "*" as well.
TEST(TranslateFilter, KeepsDescriptionsAndTurnsPlatformPatternsIntoQtOnes) {
    struct Case {
        std::string_view filter;
        QStringList qtFilters;
        std::vector<bool> noExtension;
    };
    const Case cases[] = {
        {openCometFileSettings.filter,
         {"Varnel Files (*.) (*)", "All Files (*.*) (*)"},
         {true, false}},
        {openElementFileSettings.filter,
         {"Text Files (*.tle, *.txt) (*.tle *.txt)", "All Files (*.*) (*)"},
         {false, false}},
        {writeCometFileSettings.filter, {"All Files (*.*) (*)"}, {false}},
        {"Mixed|*.;*.dat", {"Mixed (*)"}, {true}},
        {"Lonely description", {"Lonely description (*)"}, {false}},
        {"", {}, {}},
    };
    for (const Case& c : cases) {
        const std::vector<NameFilterEntry> entries = translateFilter(c.filter);
        QStringList qtFilters;
        std::vector<bool> noExtension;
        for (const NameFilterEntry& e : entries) {
            qtFilters << e.qtNameFilter();
            noExtension.push_back(e.noExtension);
        }
        // Both lists are in entry order, so position i in each describes the same entry.
        EXPECT_EQ(qtFilters, c.qtFilters) << c.filter;
        EXPECT_EQ(noExtension, c.noExtension) << c.filter;
    }
}

TEST(TranslateFilter, EntriesShowTheFilesTheirPatternsMean) {
    const auto comet = translateFilter(openCometFileSettings.filter);
    const auto text = translateFilter(openElementFileSettings.filter);
    const auto mixed = translateFilter("Mixed|*.;*.dat");
    struct Case {
        // A reference, so the translated lists above must outlive the cases.
        const NameFilterEntry& entry;
        const char* fileName;
        bool shown;
    };
    // A leading dot starts no extension, so ".hidden" passes "*.", while the final dot of
    // "trailing." keeps it out. "*.*" takes names without any dot. Extensions match regardless of
    // case and only at the end of the name, which admits "elements.TLE" and refuses
    // "Soft01Cmt.txt.gz". A mixed entry takes a file that fits either of its patterns.
    const Case cases[] = {
        {comet[0], "Varnel Comets", true},
        {comet[0], "comets.bin", false},
        {comet[0], ".hidden", true},
        {comet[0], "trailing.", false},
        {comet[1], "comets.bin", true},
        {comet[1], "Varnel Comets", true},
        {text[0], "Soft01Cmt.txt", true},
        {text[0], "elements.TLE", true},
        {text[0], "Soft01Cmt.txt.gz", false},
        {text[0], "Varnel Comets", false},
        {mixed[0], "plain", true},
        {mixed[0], "data.dat", true},
        {mixed[0], "data.txt", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(entryAcceptsFile(c.entry, QString::fromUtf8(c.fileName)), c.shown)
            << c.entry.description.toStdString() << " / " << c.fileName;
    }
}

TEST(ConfigureFileDialog, OpenDialogsTakeExistingFilesOnlyAndSaveDialogsAskBeforeReplacing) {
    const FileDialogRequest open{FileDialogKind::open, dialogFlagsFor(FileDialogKind::open),
                                 "Open Varnel Comet File",
                                 std::string(openCometFileSettings.filter), ""};
    const FileDialogRequest save{FileDialogKind::save, dialogFlagsFor(FileDialogKind::save),
                                 "Create Varnel file", "All Files (*.*)|*.*", "Varnel Comets"};
    QFileDialog openDialog;
    configureFileDialog(openDialog, open, QDir::tempPath());
    QFileDialog saveDialog;
    configureFileDialog(saveDialog, save, QDir::tempPath());

    EXPECT_EQ(openDialog.windowTitle(), "Open Varnel Comet File");
    EXPECT_EQ(openDialog.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(openDialog.fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(openDialog.nameFilters(),
              QStringList({"Varnel Files (*.) (*)", "All Files (*.*) (*)"}));
    // The proxy model works only in Qt's own dialog; a native one would ignore it, and the "*"
    // patterns would then show every file.
    EXPECT_TRUE(openDialog.testOption(QFileDialog::DontUseNativeDialog));
    // Qt cuts the last bracketed pattern from each entry, so "Varnel Files (*.) (*)" is listed as
    // "Varnel Files (*.)".
    EXPECT_TRUE(openDialog.testOption(QFileDialog::HideNameFilterDetails));
    EXPECT_NE(qobject_cast<QSortFilterProxyModel*>(openDialog.proxyModel()), nullptr);

    EXPECT_EQ(saveDialog.windowTitle(), "Create Varnel file");
    EXPECT_EQ(saveDialog.acceptMode(), QFileDialog::AcceptSave);
    // With this option off, Qt asks before an existing file is replaced.
    EXPECT_FALSE(saveDialog.testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(saveDialog.directory().absolutePath(), QDir(QDir::tempPath()).absolutePath());
    // The initial file name is already filled in, resolved against the start folder.
    EXPECT_EQ(saveDialog.selectedFiles().value(0),
              QDir(QDir::tempPath()).absoluteFilePath("Varnel Comets"));
}

TEST(ConfigureFileDialog, EnterInTheNameFieldTakesTheNameInEveryCommandsDialog) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The two open dialogs accept only files that exist, so their names are created here. The name
    // typed for saving is left out, since an existing file would raise the question about
    // replacing it and block the test.
    for (const char* name : {"Soft01Cmt.txt", "comets"}) {
        QFile file(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    struct Case {
        const FileCommandSettings* settings;
        const char* typed;
    };
    const Case cases[] = {
        {&openCometFileSettings, "comets"},
        {&openElementFileSettings, "Soft01Cmt.txt"},
        {&writeCometFileSettings, "Varnel Comets"},
    };
    for (const Case& c : cases) {
        const FileCommandSettings& s = *c.settings;
        QFileDialog dialog;
        configureFileDialog(dialog,
                            {s.dialogKind, dialogFlagsFor(s.dialogKind), std::string(s.title),
                             std::string(s.filter), std::string(s.initialFileName)},
                            dir.path());
        // Enter is pressed once the folder is listed, as it is for a person.
        auto* files = dialog.findChild<QFileSystemModel*>();
        ASSERT_NE(files, nullptr);
        // Connected before exec, which blocks until the dialog closes. The captured case stays
        // valid because exec returns within the same pass of the loop.
        QObject::connect(files, &QFileSystemModel::directoryLoaded, &dialog, [&dialog, &c] {
            auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            // The folder can finish loading before the dialog is on screen, and keys are sent only
            // to a visible one.
            if (edit != nullptr && dialog.isVisible()) {
                edit->setText(QString::fromUtf8(c.typed));
                QTest::keyClick(edit, Qt::Key_Return);
            }
            // Whatever Enter did not do, the test must not wait for.
            QTimer::singleShot(0, &dialog, [&dialog] { dialog.reject(); });
        });
        // If Enter did not accept the name, the queued reject ends the dialog with Rejected, so
        // the test fails here instead of hanging.
        EXPECT_EQ(dialog.exec(), QDialog::Accepted) << s.title;
        EXPECT_EQ(dialog.selectedFiles().value(0), dir.filePath(QString::fromUtf8(c.typed)))
            << s.title;
    }
}

TEST(ConfigureFileDialog, ChoosingAnotherFilterEntryChangesWhatTheDialogShows) {
    const FileDialogRequest open{FileDialogKind::open, dialogFlagsFor(FileDialogKind::open),
                                 "Open Varnel Comet File",
                                 std::string(openCometFileSettings.filter), ""};
    QFileDialog dialog;
    configureFileDialog(dialog, open, QDir::tempPath());
    auto* proxy = dynamic_cast<FileNameFilterProxy*>(dialog.proxyModel());
    ASSERT_NE(proxy, nullptr);
    // The first entry is in force from the start, before anyone picks a type.
    EXPECT_TRUE(proxy->entry().noExtension);

    auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(types->itemText(0), "Varnel Files (*.)") << "the description as the command words it";
    EXPECT_EQ(types->itemText(1), "All Files (*.*)");
    // What a person's choice in the list of types does.
    types->setCurrentIndex(1);
    // Changing the index from code does not emit the signals of a user's choice, so both are
    // emitted by hand to reach whatever the dialog connected to them.
    emit types->activated(1);
    emit types->textActivated(types->currentText());
    EXPECT_FALSE(proxy->entry().noExtension);
    EXPECT_EQ(proxy->entry().description, "All Files (*.*)");
}

TEST(QtDialogs, TheFileDialogNeitherReadsNorWritesSettings) {
    // Where Qt's file dialog keeps its history, last folder and view, and reads them from
    // at the next start; the test's own configuration folder.
    const QString stored = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                           QStringLiteral("/QtProject.conf");
    // The configuration folder may not exist yet, and the planted file needs it.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(stored).path()));
    {
        // Not the view the dialog starts with.
        QSettings planted(stored, QSettings::IniFormat);
        // The dialog is expected to open in Detail view, so List would give away that it had read
        // this file. The enclosing block destroys the QSettings, which writes the value to disk
        // before the file is read back.
        planted.setValue("FileDialog/viewMode", "List");
    }
    QFile file(stored);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    QWidget parent;
    QtDialogs dialogs(&parent);
    bool shown = false;
    // Queued first because showFileDialog blocks; the timer then fires inside the dialog's own
    // event loop, where the dialog is the active modal widget.
    QTimer::singleShot(0, &parent, [&shown] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shown = true;
        EXPECT_EQ(dialog->viewMode(), QFileDialog::Detail);
        dialog->reject();
    });
    const FileDialogAnswer answer =
        dialogs.showFileDialog({FileDialogKind::open, dialogFlagsFor(FileDialogKind::open),
                                "Open SkyMap Comet file", "All Files (*.*)|*.*", ""});
    // Shows that the queued code found a dialog and got past its assertion, so the view mode was
    // really checked.
    EXPECT_TRUE(shown);
    // Cancelling comes back as a failure of its own kind, so callers can tell it from a real
    // error.
    ASSERT_TRUE(answer.failure.has_value());
    EXPECT_EQ(answer.failure->kind, FailureKind::cancelled);

    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), before.toStdString())
        << "the dialog wrote its settings";
    // The folder must hold nothing but the planted file, which also rules out settings written
    // under another name.
    EXPECT_EQ(QDir(QFileInfo(stored).path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{QStringLiteral("QtProject.conf")});
}

TEST(ConfigureWarningBox, ShowsTheTextAloneWithAWarningIconAndOnlyOk) {
    QMessageBox box;
    // The quoted name contains a tag on purpose. Qt guesses the format by default and could render
    // it as bold, while PlainText shows the characters as they are.
    configureWarningBox(box, "The file \"a <b>\" does not exist.");
    EXPECT_EQ(box.icon(), QMessageBox::Warning);
    EXPECT_EQ(box.standardButtons(), QMessageBox::Ok);
    EXPECT_EQ(box.windowTitle(), "Varnel Comet Editor");
    EXPECT_EQ(box.text(), "The file \"a <b>\" does not exist.");
    EXPECT_EQ(box.textFormat(), Qt::PlainText);
}

// Only the icon differs from the warning box; title, single button and plain text are held to the
// same values.
TEST(ConfigureInformationBox, IsTheWarningBoxWithTheInformationIcon) {
    QMessageBox box;
    configureInformationBox(box, "2 of the 3 comets of \"Varnel Comets\" are in the list.");
    EXPECT_EQ(box.icon(), QMessageBox::Information);
    EXPECT_EQ(box.standardButtons(), QMessageBox::Ok);
    EXPECT_EQ(box.windowTitle(), "Varnel Comet Editor");
    EXPECT_EQ(box.text(), "2 of the 3 comets of \"Varnel Comets\" are in the list.");
    EXPECT_EQ(box.textFormat(), Qt::PlainText);
}

}  // namespace
}  // namespace varnel
