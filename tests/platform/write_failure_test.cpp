#include <gtest/gtest.h>

#include "cometfile/comet_writer.h"
#include "elements/import_elements.h"
#include "platform/file_messages.h"
#include "platform/save_file_sink.h"
#include "support/fixtures.h"
#include "support/temp_dir.h"

using namespace varnel;
using test::readBytes;
using test::TempDir;
using test::writeBytes;

namespace {

// Hands bytes on to the real atomic sink until `room` bytes have gone through, then
// fails every further write and the commit, as a disk that fills up part-way does.
// With room for the whole file the commit fails too: the disk is full at the sync.
class FillingDiskSink final : public ByteSink {
  public:
    FillingDiskSink(SaveFileSink& real, std::size_t room) : real_(real), room_(room) {}

    bool write(std::string_view bytes) override {
        if (failed_) {
            ++callsAfterFailure_;
            return false;
        }
        const std::string_view fits = bytes.substr(0, room_ - passed_);
        if (!real_.write(fits)) {
            return false;
        }
        passed_ += fits.size();
        failed_ = fits.size() < bytes.size();
        return !failed_;
    }
    bool commit() override {
        if (failed_ || passed_ == room_) {
            callsAfterFailure_ += failed_ ? 1 : 0;
            failed_ = true;
            return false;
        }
        return real_.commit();
    }
    std::string failureDescription() const override {
        return file_messages::cannotWrite(real_.path(), "no space left on the device").description;
    }

    std::size_t passed() const { return passed_; }
    int callsAfterFailure() const { return callsAfterFailure_; }

  private:
    SaveFileSink& real_;
    std::size_t room_;
    std::size_t passed_ = 0;
    bool failed_ = false;
    int callsAfterFailure_ = 0;
};

CometTable threeTickedComets() {
    CometTable table;
    importElementText(test::sampleElementList(), table);
    for (std::int32_t i = 1; i <= table.Count(); ++i) {
        table.Item(i)->setChecked(true);
    }
    return table;
}

}  // namespace

TEST(WriteFailure, AFailureAfterAnyByteKeepsTheOldFileAndLeavesNoTemporaryFile) {
    TempDir dir;
    const std::string target = dir.file("Varnel Comets");
    const std::string old = "an older comet file that must survive every failed write";
    writeBytes(target, old);
    const CometTable table = threeTickedComets();
    CometFileState state;
    const std::size_t length = encodeCometFile(table, state).bytes.size();
    ASSERT_EQ(length, 334u);

    for (std::size_t room = 0; room <= length; ++room) {
        {
            auto real = SaveFileSink::open(target);
            ASSERT_TRUE(real.ok()) << real.failure().description;
            FillingDiskSink disk(*real.value(), room);
            const WriteReport report = writeCometFile(table, disk, state);
            ASSERT_TRUE(report.failure.has_value()) << "room " << room;
            EXPECT_EQ(report.failure->number, failure_number::writeFailed);
            EXPECT_EQ(report.failure->description,
                      "The file \"" + target +
                          "\" could not be written: no space left on the device. The file on "
                          "disk was left as it was.");
            EXPECT_EQ(disk.passed(), room);
            EXPECT_EQ(disk.callsAfterFailure(), 0) << "room " << room;
        }
        EXPECT_EQ(readBytes(target), old) << "room " << room;
        EXPECT_EQ(dir.names(), std::vector<std::string>{"Varnel Comets"}) << "room " << room;
        if (HasFailure()) {
            break;
        }
    }
}

TEST(WriteFailure, WithRoomForEveryByteTheSamePathReplacesTheFile) {
    TempDir dir;
    const std::string target = dir.file("Varnel Comets");
    writeBytes(target, "old");
    const CometTable table = threeTickedComets();
    CometFileState state;
    const std::string expected = encodeCometFile(table, state).bytes;
    {
        auto real = SaveFileSink::open(target);
        ASSERT_TRUE(real.ok());
        FillingDiskSink disk(*real.value(), expected.size() + 1);
        EXPECT_FALSE(writeCometFile(table, disk, state).failure.has_value());
    }
    EXPECT_EQ(readBytes(target), expected);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"Varnel Comets"});
}
