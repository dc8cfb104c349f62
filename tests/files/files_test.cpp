/*
 * Checks three ways of handling files on disk: reading a file whole into memory, replacing one
 * through a sink that takes effect on commit, and keeping open files under the numbers 1 to 255.
 * The tests work in a temporary folder of their own and then look at the bytes, the folder's list
 * of names or the failure's sentence. Sinks go through open, write and, where the save should
 * succeed, commit. They sit in an inner scope where their clean-up matters, so that the destructor
 * has run before the folder is listed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "cometfile/comet_writer.h"
#include "files/numbered_files.h"
#include "files/read_file.h"
#include "files/save_file_sink.h"
#include "support/file_size_limit.h"
#include "support/fixtures.h"
#include "support/temp_dir.h"

using namespace varnel;
using test::readBytes;
using test::TempDir;
using test::writeBytes;
using ::testing::AllOf;
using ::testing::EndsWith;
using ::testing::StartsWith;

TEST(ReadFileBytes, ReadsAnOrdinaryFileWhole) {
    TempDir dir;
    // The length is given because a string made from the bare literal would end at the NUL, after
    // one byte. With the NUL and the CR LF inside, equality shows that no text conversion took
    // place.
    writeBytes(dir.file("list.txt"), std::string("a\0b\r\n", 5));
    const auto bytes = readFileBytes(dir.file("list.txt"));
    ASSERT_TRUE(bytes.ok());
    EXPECT_EQ(bytes.value(), std::string("a\0b\r\n", 5));
}

TEST(ReadFileBytes, RefusesWhatIsNoOrdinaryFileWithASentenceNamingIt) {
    TempDir dir;
    writeBytes(dir.file("big"), std::string(11, 'x'));
    writeBytes(dir.file("at-cap"), std::string(10, 'x'));
    struct Case {
        std::string path;
        std::string description;
        int systemError;  // kept where the system said why
    };
    // The last path goes through "big", an ordinary file, as if it were a folder, so the system
    // answers ENOTDIR and that number is kept. The other three have sentences of their own and
    // leave the number 0. /dev/zero never comes to an end, so it has to be refused before it is
    // read.
    const Case cases[] = {
        {dir.file("missing"), "The file \"" + dir.file("missing") + "\" does not exist.", 0},
        {dir.path().string(), "\"" + dir.path().string() + "\" is a folder, not a file.", 0},
        {"/dev/zero",
         "\"/dev/zero\" is not an ordinary file (it may be a device or a pipe), so it was not "
         "opened.",
         0},
        {dir.file("big/below"),
         "The file \"" + dir.file("big/below") + "\" could not be opened: not a directory.",
         ENOTDIR},
    };
    for (const Case& c : cases) {
        const auto bytes = readFileBytes(c.path);
        ASSERT_FALSE(bytes.ok()) << c.path;
        EXPECT_EQ(bytes.failure().description, c.description);
        EXPECT_EQ(bytes.failure().systemError, c.systemError) << c.path;
    }
    // The limit is inclusive: 10 bytes pass under a limit of 10, and 11 are refused.
    EXPECT_TRUE(readFileBytes(dir.file("at-cap"), 10).ok());
    const auto big = readFileBytes(dir.file("big"), 10);
    ASSERT_FALSE(big.ok());
    EXPECT_EQ(big.failure().kind, FailureKind::fileTooLarge);
}

TEST(SaveFileSink, ReplacesATargetOnlyOnCommitAndKeepsItsPermissions) {
    TempDir dir;
    const std::string target = dir.file("Varnel Comets");
    writeBytes(target, "old contents");
    // Under the common umask 022 a new file would be 0644, so finding 0640 after the commit shows
    // that the mode came from the old file.
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    {
        auto sink = SaveFileSink::open(target);
        ASSERT_TRUE(sink.ok());
        ASSERT_TRUE(sink.value()->write("new").ok());
        EXPECT_EQ(readBytes(target), "old contents");  // nothing changes before the commit
        ASSERT_TRUE(sink.value()->commit().ok());
    }
    EXPECT_EQ(readBytes(target), "new");
    struct stat st {};
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"Varnel Comets"});
}

TEST(SaveFileSink, WithoutACommitLeavesTheTargetAndNoTemporaryFile) {
    TempDir dir;
    const std::string target = dir.file("comets");
    writeBytes(target, "keep me");
    {
        auto sink = SaveFileSink::open(target);
        ASSERT_TRUE(sink.ok());
        // The scope ends here without a commit, and the sink's destruction must take the
        // half-written file with it.
        ASSERT_TRUE(sink.value()->write("half a file").ok());
    }
    EXPECT_EQ(readBytes(target), "keep me");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"comets"});
}

TEST(SaveFileSink, RefusesFoldersAndMissingFolders) {
    TempDir dir;
    const auto folder = SaveFileSink::open(dir.path().string());
    ASSERT_FALSE(folder.ok());
    EXPECT_EQ(folder.failure().description,
              "\"" + dir.path().string() + "\" is a folder, not a file.");

    const std::string nowhere = dir.file("no such folder/comets");
    const auto missing = SaveFileSink::open(nowhere);
    ASSERT_FALSE(missing.ok());
    // Just the start is compared, since the rest gives the cause.
    EXPECT_THAT(missing.failure().description,
                StartsWith("The file \"" + nowhere + "\" could not be written: "));
}

TEST(SaveFileSink, AFullDiskLeavesTheOldFileByteForByteAndSaysSo) {
    TempDir dir;
    const std::string target = dir.file("comets");
    const std::string old(334, 'o');
    writeBytes(target, old);

    {
        // The file size limit stands in for a full disk: three comets through the
        // writer are 334 bytes, of which the limit takes 100.
        const test::FileSizeLimit limit(100);
        // Without the lowered limit the write would succeed and the test would prove nothing.
        ASSERT_TRUE(limit.lowered());
        // Declared after the limit, the sink is destroyed before it, so its clean-up still runs
        // under the limit.
        auto sink = SaveFileSink::open(target);
        ASSERT_TRUE(sink.ok()) << sink.failure().description;
        const WriteReport report = writeCometFile(test::tickedSampleTable(), *sink.value());
        ASSERT_TRUE(report.failure);
        // The middle of the sentence is the system's own wording of the failure.
        EXPECT_THAT(report.failure->description,
                    AllOf(StartsWith("The file \"" + target + "\" could not be written: "),
                          EndsWith(". The file on disk was left as it was.")));
    }
    EXPECT_EQ(readBytes(target), old);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"comets"});
}

TEST(NumberedFiles, HandsOutFreeNumbersUpTo255) {
    TempDir dir;
    writeBytes(dir.file("f"), "x");
    NumberedFiles files;
    // A number counts as taken once it is opened, so the file must be opened before the next
    // number is asked for. The same file may be open under many numbers at once.
    for (int i = 1; i <= 255; ++i) {
        const auto n = files.freeFileNumber();
        ASSERT_TRUE(n.ok());
        ASSERT_EQ(n.value(), i);
        ASSERT_TRUE(files.openFileNumber(n.value(), dir.file("f"), OpenMode::binaryRead).ok());
    }
    const auto none = files.freeFileNumber();
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.failure().kind, FailureKind::tooManyFiles);

    // With the other 254 still open, 17 is the one number that can come back.
    files.closeFileNumber(17);
    EXPECT_EQ(files.freeFileNumber().value(), 17);
    files.closeFileNumber(0);  // nothing open under these: left alone
    files.closeFileNumber(17);
    // The stray closes must not have touched a neighbouring number.
    EXPECT_TRUE(files.isOpen(18));
}

TEST(NumberedFiles, ReadsOrWritesWhatWasOpenedUnderANumber) {
    TempDir dir;
    writeBytes(dir.file("in"), "bytes");
    NumberedFiles files;
    ASSERT_TRUE(files.openFileNumber(1, dir.file("in"), OpenMode::textInput).ok());
    // A number has either contents to read or a sink to write to, and the pointer for the other is
    // null.
    ASSERT_NE(files.contents(1), nullptr);
    EXPECT_EQ(*files.contents(1), "bytes");
    EXPECT_EQ(files.sink(1), nullptr);

    ASSERT_TRUE(files.openFileNumber(2, dir.file("out"), OpenMode::binaryWrite).ok());
    EXPECT_EQ(files.contents(2), nullptr);
    ASSERT_NE(files.sink(2), nullptr);
    ASSERT_TRUE(files.sink(2)->write("written").ok());
    ASSERT_TRUE(files.sink(2)->commit().ok());
    files.closeFileNumber(2);
    EXPECT_EQ(readBytes(dir.file("out")), "written");

    const Result<void> opened = files.openFileNumber(3, dir.file("missing"), OpenMode::binaryRead);
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(opened.failure().kind, FailureKind::fileNotFound);
    // A failed open does not use up the number.
    EXPECT_FALSE(files.isOpen(3));
}
