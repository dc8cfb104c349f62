/*
 * Drives the window's two open commands and its write command by clicking their buttons, then
 * checks the table, the list's model, the warnings and the files on disk. A test gives the
 * scripted dialogs a path or a cancel before it presses the button, because the press shows the
 * dialog that takes the answer. Window rows are ticked by clicks too, since the write command
 * takes the ticked rows. The comet files compared are a 4-byte count followed by 110 bytes per
 * comet, so two comets make 224 bytes.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "app/form1_fixture.h"
#include "cometfile/comet_writer.h"
#include "files/file_messages.h"
#include "support/file_size_limit.h"
#include "support/fixtures.h"

namespace varnel::test {
namespace {

using ::testing::AllOf;
using ::testing::EndsWith;
using ::testing::StartsWith;

using FileCommands = Form1Test;

// Cuts the 21-byte name field out of a written file. It skips the 4-byte count, the records before
// `record` (from 0) and the record's own first 4 bytes, so the name of record 1 starts at 4 + 110
// + 4 = 118. The file must reach that far, or `substr` throws or returns a shorter piece.
std::string nameField(const std::string& file, std::size_t record) {
    return file.substr(4 + record * 110 + 4, 21);
}

std::int32_t headerOf(const std::string& file) {
    return getInt32(reinterpret_cast<const std::uint8_t*>(file.data()));
}

// A comet file of the given rows, all of them written.
std::string cometFileOf(
    const std::vector<std::pair<std::string, std::array<std::string, 10>>>& rows) {
    CometTable table;
    for (const auto& [name, cells] : rows) {
        fillRow(table.Add(), name, cells, true);
    }
    return encodeCometFile(table).bytes;
}

// The name is not among these cells, so cell i shows in model column i + 1: "12.5", at index 2, is
// read back from column 3, and "4", at index 9, from column 10.
const std::array<std::string, 10> someCells = {"2007", "1",  "12.5", "0.5", "1.25",
                                               "10",   "20", "30",   "5.5", "4"};

TEST_F(FileCommands, OpeningAnElementFileFillsTheListInFileOrder) {
    openElementList(sampleElementList());
    ASSERT_EQ(script->requests.size(), 1u);
    EXPECT_EQ(script->requests[0].title, "Open SkyMap Comet file");
    EXPECT_TRUE(script->warnings.empty());

    const QAbstractItemModel* model = list()->model();
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(form->table().Item(1)->Text(), "C/1942 EA Vaisala   ") << "names keep their spaces";
    EXPECT_EQ(model->index(1, 0).data().toString(), "C/1995 O1 Hale-Bopp ");
    EXPECT_EQ(model->index(1, 1).data().toString(), "1997");
    EXPECT_EQ(model->index(1, 9).data().toString(), "-2.0");
    EXPECT_EQ(model->index(2, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(form->fileNumberSlot(), 1);
    EXPECT_FALSE(form->numberedFiles().isOpen(1)) << "the file is closed when the command ends";
}

TEST_F(FileCommands, OpeningACometFileReplacesTheRowsUnticked) {
    openElementList(sampleElementList());
    clickCheckBox(0);
    clickCheckBox(2);
    ASSERT_EQ(form->table().checkedCount(), 2);

    const std::string path = dir.file("Varnel Comets");
    writeBytes(path, cometFileOf({{" ABC ", someCells}, {"Holmes", someCells}}));
    script->choose(path);
    press("cmdOpenVRNL");

    EXPECT_TRUE(script->warnings.empty());
    const QAbstractItemModel* model = list()->model();
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(form->table().checkedCount(), 0);
    // The name comes back without the blanks around it and filled to the field's 21 bytes: 3
    // letters and 18 NULs.
    EXPECT_EQ(form->table().Item(1)->Text(), "ABC" + std::string(18, '\0'))
        << "the table keeps the name field's fill";
    EXPECT_EQ(model->index(0, 0).data().toString(), "ABC") << "the list shows it up to the NUL";
    EXPECT_EQ(model->index(1, 0).data().toString(), "Holmes");
    EXPECT_EQ(model->index(1, 3).data().toString(), "12.5");
    EXPECT_EQ(model->index(1, 10).data().toString(), "4");
}

TEST_F(FileCommands, NothingOfACometFileReadButItsCellsReachesAFileWritten) {
    const std::string standard = cometFileOf({{"Holmes", someCells}, {"Encke", someCells}});
    // The same comets, the second with other values in the fields the writer fixes (the
    // first record's tell the window that the file is a comet file).
    std::string odd = standard;
    // The second record starts after the 4-byte count and one 110-byte record, at byte 114.
    // Changing that one leaves the first record as the writer made it.
    auto* record = reinterpret_cast<std::uint8_t*>(odd.data() + headerSize + recordSize);
    putInt32(record + offsetOf("leadTag"), 99);
    putInt32(record + offsetOf("fixedWord1"), 5);
    putInt32(record + offsetOf("fixedWord2"), 0);
    putInt32(record + offsetOf("midTag"), -1);
    record[offsetOf("nameTail")] = 0x7F;
    const std::string path = dir.file("Odd Comets");
    writeBytes(path, odd);
    script->choose(path);
    press("cmdOpenVRNL");
    ASSERT_EQ(list()->model()->rowCount(), 2);
    clickCheckBox(0);
    clickCheckBox(1);

    const std::string target = dir.file("Varnel Comets");
    script->choose(target);
    press("cmdWriteVRNL");
    EXPECT_TRUE(script->warnings.empty());
    // `standard` has none of the changed values, so equal bytes show that the loaded file's other
    // fields were not carried through the table into the output.
    EXPECT_EQ(toHex(readBytes(target)), toHex(standard));
}

TEST_F(FileCommands, WritingWritesExactlyTheTickedRowsInTableOrder) {
    openElementList(sampleElementList());
    // The clicks go in reverse, so that click order and table order differ: the file must hold row
    // 0 first and row 2 second.
    clickCheckBox(2);
    clickCheckBox(0);
    const CometTable before = form->table();

    const std::string target = dir.file("Varnel Comets");
    script->choose(target);
    press("cmdWriteVRNL");

    ASSERT_EQ(script->requests.size(), 2u);
    EXPECT_EQ(script->requests[1].kind, FileDialogKind::save);
    EXPECT_TRUE(script->warnings.empty());
    const std::string file = readBytes(target);
    ASSERT_EQ(file.size(), 4u + 2 * 110);
    EXPECT_EQ(headerOf(file), 2);
    // The list keeps the name's trailing spaces but the file does not: 17 characters are followed
    // by 4 NULs to fill 21 bytes. The 20-character name of the next record leaves room for one
    // NUL.
    EXPECT_EQ(nameField(file, 0), "C/1942 EA Vaisala" + std::string(4, '\0'));
    EXPECT_EQ(nameField(file, 1), "P/1996 R2 Lagerkvist" + std::string(1, '\0'));
    EXPECT_EQ(form->table(), before) << "writing changes nothing in the table";
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"Soft01Cmt.txt", "Varnel Comets"}));
}

TEST_F(FileCommands, ACancelInAnyDialogLeavesRowsTextsTicksAndFilesAlone) {
    openElementList(sampleElementList());
    clickCheckBox(1);
    const CometTable before = form->table();
    const std::vector<std::string> filesBefore = dir.names();
    for (const char* command : {"cmdOpenVRNL", "cmdOpenSMP", "cmdWriteVRNL"}) {
        script->cancel();
        press(command);
        EXPECT_EQ(form->table(), before) << command;
    }
    // One request comes from `openElementList` and three from the cancelled commands.
    EXPECT_EQ(script->requests.size(), 4u) << "each press shows its dialog once";
    EXPECT_TRUE(script->warnings.empty());
    EXPECT_EQ(dir.names(), filesBefore);
}

TEST_F(FileCommands, AFailedOpenWarnsWithTheFailureAndLeavesTheTable) {
    openElementList(sampleElementList());
    clickCheckBox(0);
    const CometTable before = form->table();
    struct Case {
        const char* command;
        std::string path;
        std::string warning;
    };
    // `gone` is not created, `folder` exists as a directory, and `nowhere` lies under folders that
    // do not exist, so the commands fail for three different reasons.
    const std::string gone = dir.file("gone");
    const std::string folder = dir.file("folder");
    std::filesystem::create_directory(folder);
    const std::string nowhere = dir.file("no/such/folder/Varnel Comets");
    const Case cases[] = {
        {"cmdOpenVRNL", gone, file_messages::notFound(gone).description},
        {"cmdOpenSMP", folder, file_messages::isFolder(folder).description},
        {"cmdWriteVRNL", folder, file_messages::isFolder(folder).description},
        {"cmdWriteVRNL", nowhere, ""},
    };
    for (const Case& c : cases) {
        // Warnings add up in the script, so they are cleared for the count of exactly one to
        // belong to this case.
        script->warnings.clear();
        script->choose(c.path);
        press(c.command);
        EXPECT_EQ(form->table(), before) << c.command << " " << c.path;
        ASSERT_EQ(script->warnings.size(), 1u) << c.command << " " << c.path;
        if (!c.warning.empty()) {
            EXPECT_EQ(script->warnings[0], c.warning);
        } else {
            EXPECT_THAT(script->warnings[0],
                        StartsWith("The file \"" + c.path + "\" could not be written: "));
        }
    }
    // The successful open at the start sets the slot to 1, as the first test shows, so 0 here
    // comes from the failed commands after it.
    EXPECT_EQ(form->fileNumberSlot(), 0) << "after a failed open of an open command";
}

TEST_F(FileCommands, ADamagedCometFileLoadsWhatItHoldsAndSaysSo) {
    std::string bytes = cometFileOf({{"Encke", someCells}});
    // Overwrites the count of 1 with 3 while the file still has one whole record. With "xyz"
    // appended it has 117 bytes: 4 of the count, 110 of Encke and 3 left over.
    putInt32(reinterpret_cast<std::uint8_t*>(bytes.data()), 3);
    const std::string path = dir.file("short");
    writeBytes(path, bytes + "xyz");
    script->choose(path);
    press("cmdOpenVRNL");
    EXPECT_EQ(form->table().Count(), 1);
    EXPECT_EQ(script->warnings,
              std::vector<std::string>{"The file \"" + path +
                                       "\" announces 3 comets but holds only 1, which was "
                                       "loaded; the 3 bytes of an incomplete comet after it "
                                       "were left out."});
}

TEST_F(FileCommands, AFileOfTheWrongKindOrWithoutCometsWarnsAndLeavesTheList) {
    openElementList(sampleElementList());
    clickCheckBox(1);
    const CometTable before = form->table();
    const std::string comets = cometFileOf({{"Encke", someCells}});
    const std::string page = "<!DOCTYPE html>\n<html><body>Down for maintenance</body></html>\n";
    // The list as a browser saves its page, its element lines between the tags.
    const std::string saved = "<html><head><title>Soft01Cmt.txt</title></head><body><pre>" +
                              sampleElementList() + "</pre></body></html>\n";
    struct Case {
        const char* button;
        std::string bytes;
        std::string says;  // after "The file "…""
    };
    // Strings with NUL bytes are given with their length, because a plain literal would end at the
    // first NUL. The cut comet file has 60 bytes: 4 of the count, which still says 1, and 56 of a
    // 110-byte record. Four NULs are a complete count of 0, so that message differs from the one
    // for 2 bytes. The saved page holds real element lines, yet it is refused as HTML.
    const Case cases[] = {
        {"cmdOpenVRNL", sampleElementList(), " is an element list, not a Varnel comet file."},
        {"cmdOpenVRNL", page, " is a web page (HTML), not a Varnel comet file."},
        {"cmdOpenVRNL", "", " is empty, so it holds no comets."},
        {"cmdOpenVRNL", std::string("\x01\x00", 2),
         " is too short to be a comet file: it has 2 of the 4 bytes of its comet count."},
        {"cmdOpenVRNL", comets.substr(0, 60),
         " announces 1 comet but holds no complete one; the 56 bytes of an incomplete comet were "
         "left out."},
        {"cmdOpenVRNL", std::string(4, '\0'), " is a comet file that holds no comets."},
        {"cmdOpenSMP", comets, " is a comet file, not an element list."},
        {"cmdOpenSMP", "", " holds no comet elements: it is empty."},
        {"cmdOpenSMP", " \r\n\r\n", " holds no comet elements: it is blank."},
        {"cmdOpenVRNL", " \r\n\r\n", " is blank, so it holds no comets."},
        {"cmdOpenSMP", page,
         " holds no comet elements: it is a web page (HTML), not an element list."},
        {"cmdOpenSMP", saved,
         " holds no comet elements: it is a web page (HTML), not an element list."},
        {"cmdOpenSMP", "Service temporarily unavailable\n",
         " holds no comet elements: no line of it has a comet's date and orbit in the columns of "
         "the element list."},
    };
    const std::string path = dir.file("chosen");
    for (const Case& c : cases) {
        script->warnings.clear();
        writeBytes(path, c.bytes);
        script->choose(path);
        press(c.button);
        EXPECT_EQ(script->warnings, std::vector<std::string>{"The file \"" + path + "\"" + c.says})
            << c.button;
        EXPECT_EQ(form->table(), before) << c.button << c.says;
        EXPECT_FALSE(form->numberedFiles().isOpen(1)) << c.button << c.says;
    }
}

TEST_F(FileCommands, CellsThatAreNoNumbersAreWrittenAsZeroAndListedAfterTheWrite) {
    // The bad year does not stop the line from loading, and the open gives no warning; the single
    // warning expected below comes from the write.
    openElementList(elementLine({"C/2023 A3", "20x7", "10", "27.7", "0.39", "1.0", "308.5", "21.5",
                                 "139.1", "6.0", "3.2"}) +
                    "\n");
    clickCheckBox(0);
    const std::string target = dir.file("Varnel Comets");
    script->choose(target);
    press("cmdWriteVRNL");
    EXPECT_EQ(script->warnings,
              std::vector<std::string>{"One value could not be read as a number:\nRow 1, "
                                       "\"C/2023 A3\": Year \"20x7\" is not a number; 0 was "
                                       "written in its place."});
    const std::string file = readBytes(target);
    ASSERT_EQ(file.size(), 114u);
    // The year is a 4-byte integer at offset 34 of the record, after the 4-byte count, so it is
    // read from byte 38.
    EXPECT_EQ(getInt32(reinterpret_cast<const std::uint8_t*>(file.data()) + 4 + 34), 0);
}

TEST_F(FileCommands, AFailedWriteIsShownAndLeavesTheOldFileByteForByte) {
    openElementList(sampleElementList());
    clickCheckBox(0);
    clickCheckBox(1);
    const std::string target = dir.file("Varnel Comets");
    // 334 bytes is the size of a file of three comets (4 + 3 * 110), longer than the 224 bytes
    // about to be written, so a write in place would show in both length and content.
    const std::string old(334, 'o');
    writeBytes(target, old);

    {
        // A file size limit below the new file's size stands in for a full disk.
        const FileSizeLimit limit(100);
        // The two ticked comets need 4 + 2 * 110 = 224 bytes, so a limit of 100 stops the write
        // partway. Without the lowered limit the write would succeed and the test would show
        // nothing, so it stops here in that case. The limit object lives in this block alone,
        // around the write.
        ASSERT_TRUE(limit.lowered());
        script->choose(target);
        press("cmdWriteVRNL");
    }

    // The middle of the warning is the system's own wording of the failure.
    ASSERT_EQ(script->warnings.size(), 1u);
    EXPECT_THAT(script->warnings[0],
                AllOf(StartsWith("The file \"" + target + "\" could not be written: "),
                      EndsWith(". The file on disk was left as it was.")));
    EXPECT_EQ(readBytes(target), old);
    // A partly written new file left in the folder would appear as a third name.
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"Soft01Cmt.txt", "Varnel Comets"}));
}

}  // namespace
}  // namespace varnel::test

namespace varnel::test {
namespace {

TEST_F(FileCommands, AListOfMoreCometsThanTheWindowHoldsIsRefusedAndTheListStays) {
    openElementList(sampleElementList());
    ASSERT_EQ(list()->model()->rowCount(), 3);
    // One comet's elements make it a list; the other lines need none to count.
    std::string huge = sampleElementList().substr(0, 127);
    // Reserves room for the first line and 2 characters for each filler line, so the string of
    // about 4 million characters is not moved as it grows.
    huge.reserve(2 * (maxTableRows + 1) + 127);
    // The permitted 2000000 filler lines follow the one real line, which makes 2000001, one over
    // the limit. The 127 characters must include the first line's end, or the first "x" would join
    // that line and the count would just fit.
    for (std::int32_t i = 1; i <= maxTableRows; ++i) {
        huge += "x\n";
    }
    openElementList(huge);
    ASSERT_EQ(script->warnings.size(), 1u);
    EXPECT_EQ(script->warnings[0], "The file \"" + dir.file("Soft01Cmt.txt") +
                                       "\" holds 2000001 comets, more than the 2000000 the window "
                                       "can hold, so the list was left as it was. varnel-comets "
                                       "convert and list take files of any size.");
    EXPECT_EQ(list()->model()->rowCount(), 3);
    EXPECT_EQ(form->table().Item(2)->Text(), "C/1995 O1 Hale-Bopp ");
    EXPECT_FALSE(form->numberedFiles().isOpen(1));
}

}  // namespace
}  // namespace varnel::test
