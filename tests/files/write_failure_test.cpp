/*
 * Saves a comet table to a disk that fills up after a chosen number of bytes, and checks that the
 * old file survives whatever that number is. The writer talks to a FailingSink, which hands bytes
 * on to a real SaveFileSink until its room is used up. The real sink has then taken part of a new
 * file and is destroyed without a commit. A last run with room to spare takes the same path and
 * does replace the file.
 */
#include <gtest/gtest.h>

#include "cometfile/comet_writer.h"
#include "files/file_messages.h"
#include "files/save_file_sink.h"
#include "support/failing_sink.h"
#include "support/fixtures.h"
#include "support/temp_dir.h"

using namespace varnel;
using test::readBytes;
using test::TempDir;
using test::writeBytes;

namespace {

// The words of a full disk, as the real sink would give them.
std::string diskFull(const std::string& path) {
    return file_messages::cannotWrite(path, "no space left on the device").description;
}

}  // namespace

TEST(WriteFailure, AFailureAfterAnyByteKeepsTheOldFileAndLeavesNoTemporaryFile) {
    TempDir dir;
    const std::string target = dir.file("Varnel Comets");
    const std::string old = "an older comet file that must survive every failed write";
    writeBytes(target, old);
    const CometTable table = test::tickedSampleTable();
    const std::size_t length = encodeCometFile(table).bytes.size();
    ASSERT_EQ(length, 334u);

    // Room for the exact length is included: at 334 the bytes all pass and the save must still
    // fail. That is why the successful run below gets one more.
    for (std::size_t room = 0; room <= length; ++room) {
        {
            auto real = SaveFileSink::open(target);
            ASSERT_TRUE(real.ok()) << real.failure().description;
            test::FailingSink disk(room, diskFull(target), real.value().get());
            const WriteReport report = writeCometFile(table, disk);
            ASSERT_TRUE(report.failure.has_value()) << "room " << room;
            EXPECT_EQ(report.failure->kind, FailureKind::writeFailed);
            EXPECT_EQ(report.failure->description,
                      "The file \"" + target +
                          "\" could not be written: no space left on the device. The file on "
                          "disk was left as it was.");
            EXPECT_EQ(disk.passed(), room);
            // After the first failure the writer must leave the sink alone.
            EXPECT_EQ(disk.callsAfterFailure(), 0) << "room " << room;
        }
        EXPECT_EQ(readBytes(target), old) << "room " << room;
        EXPECT_EQ(dir.names(), std::vector<std::string>{"Varnel Comets"}) << "room " << room;
        // One broken round is enough to report; the other rounds, up to 335 in all, would repeat
        // it.
        if (HasFailure()) {
            break;
        }
    }
}

TEST(WriteFailure, WithRoomForEveryByteTheSamePathReplacesTheFile) {
    TempDir dir;
    const std::string target = dir.file("Varnel Comets");
    writeBytes(target, "old");
    const CometTable table = test::tickedSampleTable();
    const std::string expected = encodeCometFile(table).bytes;
    {
        auto real = SaveFileSink::open(target);
        ASSERT_TRUE(real.ok());
        test::FailingSink disk(expected.size() + 1, diskFull(target), real.value().get());
        EXPECT_FALSE(writeCometFile(table, disk).failure.has_value());
    }
    EXPECT_EQ(readBytes(target), expected);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"Varnel Comets"});
}
