// The conversion of an element list into a comet file as the list streams by, against
// the conversion of the whole text through a table, and through sinks and inputs that
// fail.

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "cometfile/comet_writer.h"
#include "elements/element_lines.h"
#include "elements/import_elements.h"
#include "files/input_chunks.h"
#include "streams/comet_streams.h"
#include "streams/parallel_convert.h"
#include "support/failing_sink.h"
#include "support/fixtures.h"
#include "support/kept_bytes.h"

using namespace varnel;
using test::FailingSink;

namespace {

// The whole-text path: every comet of the list read into a table, ticked, encoded.
EncodedCometFile wholeTextFile(const std::string& list, bool trimNames,
                               const CometFilter& filter = {}) {
    CometTable table;
    appendElementRows(decodeElementText(list), table, trimNames);
    for (std::int32_t i = 1; i <= table.Count(); ++i) {
        CometRow& row = *table.Item(i);
        row.setChecked(!filter || filter(row.texts()));
    }
    return encodeCometFile(table);
}

std::vector<CellProblem> listed(const CellProblems& problems) {
    return problems.listed();
}

std::string withLineEnds(const std::string& text, const std::string& end) {
    std::string out;
    for (char c : text) {
        out += c == '\n' ? end : std::string(1, c);
    }
    return out;
}

std::string utf16le(const std::string& ascii) {
    std::string out = "\xFF\xFE";
    for (char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

// A line whose eccentricity and slope are not numbers.
std::string damagedLine() {
    test::ElementValues v = test::sampleComets()[1];
    v.eccentricity = "0.99x";
    v.slope = "n/a";
    return test::elementLine(v);
}

// Fails its second piece, as a file that cannot be read to its end.
class FailingInput final : public InputChunks {
  public:
    explicit FailingInput(std::string bytes) : bytes_(std::move(bytes)) {}
    Result<std::string_view> next() override {
        if (given_++ == 0) {
            return std::string_view(bytes_).substr(0, 200);
        }
        return Failure{FailureKind::pathAccess, "\"list\" could not be read."};
    }
    Result<void> rewind() override {
        given_ = 0;
        return {};
    }

  private:
    std::string bytes_;
    int given_ = 0;
};

}  // namespace

TEST(ConvertElementList, WritesWhatTheWholeTextGivesWhereverThePiecesEnd) {
    const std::string sample = test::sampleElementList();
    const struct {
        const char* what;
        std::string list;
    } lists[] = {
        {"the sample", sample},
        {"CRLF line ends", withLineEnds(sample, "\r\n")},
        {"CR line ends", withLineEnds(sample, "\r")},
        {"no end after the last line", sample.substr(0, sample.size() - 1)},
        {"blank lines between", withLineEnds(sample, "\n\n  \n")},
        {"cells that are not numbers", sample + damagedLine() + "\n"},
        {"a Windows-1252 name", "C/2001 Caf\xE9" + sample.substr(12)},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + sample},
        {"UTF-16", utf16le(sample)},
        {"an end-of-file mark", sample + "\x1A"},
        {"an end-of-file mark before blanks", sample + "\x1A\r\n"},
        {"empty", ""},
    };
    const std::size_t pieceSizes[] = {1, 3, 127, 128, wholePiece};
    for (const auto& [what, list] : lists) {
        for (const bool trimNames : {false, true}) {
            const EncodedCometFile whole = wholeTextFile(list, trimNames);
            for (const std::size_t pieceSize : pieceSizes) {
                SCOPED_TRACE(std::string(what) + (trimNames ? ", names trimmed" : "") +
                             ", pieces of " + std::to_string(pieceSize));
                FailingSink sink;
                const auto input = memoryChunks(list, pieceSize);
                const ConvertReport report =
                    convertElementList(*input, trimNames, {}, /*strict=*/false, sink);
                EXPECT_EQ(report.failure, std::nullopt);
                EXPECT_TRUE(sink.committed());
                EXPECT_EQ(test::toHex(sink.bytes()), test::toHex(whole.bytes));
                EXPECT_EQ(report.read, whole.recordCount);
                EXPECT_EQ(report.written, whole.recordCount);
                EXPECT_EQ(listed(report.cellProblems), listed(whole.cellProblems));
            }
        }
    }
}

TEST(ConvertElementList, AFilterWritesItsCometsAndCountsTheRest) {
    const std::string list = test::sampleElementList() + damagedLine() + "\n";
    const CometFilter notHaleBopp = [](const CometTexts& comet) {
        return comet.name.find("Hale-Bopp") == std::string::npos;
    };
    FailingSink sink;
    const auto input = memoryChunks(list, 50);
    const ConvertReport report = convertElementList(*input, false, notHaleBopp, false, sink);
    const EncodedCometFile whole = wholeTextFile(list, false, notHaleBopp);
    EXPECT_EQ(report.read, 4);
    EXPECT_EQ(report.written, 2);
    EXPECT_EQ(test::toHex(sink.bytes()), test::toHex(whole.bytes));
    // The damaged line is a Hale-Bopp too, so nothing written was a problem.
    EXPECT_TRUE(report.cellProblems.empty());
}

TEST(ConvertElementList, StrictCommitsNothingButReportsEveryCell) {
    const std::string list = damagedLine() + "\n" + test::sampleElementList() + damagedLine();
    FailingSink sink;
    const auto input = memoryChunks(list);
    const ConvertReport report = convertElementList(*input, false, {}, /*strict=*/true, sink);
    EXPECT_TRUE(report.strictRefused);
    EXPECT_EQ(report.failure, std::nullopt);
    EXPECT_FALSE(sink.committed());
    EXPECT_EQ(report.written, 5);
    ASSERT_EQ(report.cellProblems.listed().size(), 4U);
    EXPECT_EQ(report.cellProblems.listed()[2].row, 5);
    EXPECT_EQ(report.cellProblems.listed()[2].text, "0.99x");
}

TEST(ConvertElementList, ASinkThatFailsStopsTheWritingAndCommitsNothing) {
    const std::string list = test::sampleElementList();
    const std::size_t fileSize = test::cometFileOf(list).size();
    // Full before the count, inside a record, and at the sync after the last byte.
    for (const std::size_t room : {std::size_t{0}, std::size_t{4 + 150}, fileSize}) {
        SCOPED_TRACE("room for " + std::to_string(room) + " bytes");
        FailingSink sink(room, "\"comets\" could not be written: the disk is full.");
        const auto input = memoryChunks(list, 7);
        const ConvertReport report = convertElementList(*input, false, {}, false, sink);
        EXPECT_EQ(report.failure,
                  (Failure{FailureKind::writeFailed,
                           "\"comets\" could not be written: the disk is full.", ENOSPC}));
        EXPECT_FALSE(sink.committed());
        EXPECT_EQ(sink.callsAfterFailure(), 0);
    }
}

TEST(ConvertElementList, AnInputThatCannotBeReadIsTheFailure) {
    FailingInput input(test::sampleElementList());
    FailingSink sink;
    const ConvertReport report = convertElementList(input, false, {}, false, sink);
    EXPECT_EQ(report.failure, (Failure{FailureKind::pathAccess, "\"list\" could not be read."}));
    EXPECT_FALSE(sink.committed());
}

namespace {

// Memory chunks that count how often they are read from the start again.
class CountedRewinds final : public InputChunks {
  public:
    CountedRewinds(const std::string& bytes, std::size_t pieceSize)
        : inner_(memoryChunks(bytes, pieceSize)) {}
    Result<std::string_view> next() override { return inner_->next(); }
    Result<void> rewind() override {
        ++rewinds_;
        return inner_->rewind();
    }
    int rewinds() const { return rewinds_; }

  private:
    std::unique_ptr<InputChunks> inner_;
    int rewinds_ = 0;
};

}  // namespace

TEST(ElementText, IsTheWholeTextDecodedAndAnAsciiListIsReadOnce) {
    const std::string sample = test::sampleElementList();
    const std::string blankTail(70'000, '\n');  // more than is held back after a mark
    const struct {
        const char* what;
        std::string list;
        int rewinds;            // how often the list is read again from the start
        int rewindsInOnePiece;  // the same when it comes in one piece
    } lists[] = {
        {"ASCII", sample, 0, 0},
        {"an end-of-file mark", sample + "\x1A", 0, 0},
        {"a mark before blanks", sample + "\x1A \r\n\t", 0, 0},
        {"a mark with text after it", sample + "\x1A\n" + sample, 0, 0},
        {"a mark before a long blank tail", sample + "\x1A" + blankTail, 0, 0},
        {"a mark, a long blank tail, then text", sample + "\x1A" + blankTail + "x\n", 1, 0},
        {"a Windows-1252 name after ASCII", sample + "C/2001 Caf\xE9" + sample.substr(12), 1, 1},
        {"a UTF-8 name after ASCII", sample + "C/2001 Caf\xC3\xA9" + sample.substr(13), 1, 1},
        {"a byte-order mark", "\xEF\xBB\xBF" + sample, 1, 1},
        {"UTF-16", utf16le(sample), 1, 1},
        {"empty", "", 0, 0},
    };
    for (const auto& [what, list, rewinds, rewindsInOnePiece] : lists) {
        const std::string expected = decodeElementText(list);
        for (const std::size_t pieceSize :
             {std::size_t{1}, std::size_t{3}, std::size_t{127}, std::size_t{4096}, wholePiece}) {
            SCOPED_TRACE(std::string(what) + ", pieces of " + std::to_string(pieceSize));
            CountedRewinds input(list, pieceSize);
            std::string text;
            const Result<void> read = forEachElementText(input, [&](std::string_view lines) {
                text += lines;
                return true;
            });
            EXPECT_TRUE(read.ok());
            EXPECT_EQ(text, expected);
            EXPECT_EQ(input.rewinds(), pieceSize == wholePiece ? rewindsInOnePiece : rewinds);
        }
    }
}

// A line longer than the conversion on one thread keeps is cut there, and where the cut
// falls can make a blank line text or text a blank line: the conversion in chunks of
// its full size must see such a line and leave the list to the one thread.
TEST(ConvertElementList, InChunksALineTooLongToKeepIsLeftToTheOneThread) {
    const std::string sample = test::sampleElementList();
    const std::size_t kept = WholeLinePieces::keptLineBytes;
    const struct {
        const char* what;
        std::string list;
    } lists[] = {
        {"blanks, then a byte that is a blank only in part",
         sample + std::string(kept + 10, ' ') + "\xC2\n" + sample},
        {"a no-break space cut in two after a byte-order mark",
         "\xEF\xBB\xBF" + std::string(kept - 4, ' ') + "\xC2\xA0\n" + sample},
        {"fields, then a long tail", sample.substr(0, 126) + std::string(kept * 2, 'z') + "\n"},
    };
    for (const auto& [what, list] : lists) {
        // Read in the same pieces, as where they end decides where the cut falls.
        test::KeptBytes one;
        const auto oneInput = memoryChunks(list, 1000);
        const ConvertReport expected =
            convertElementListOnOneThread(*oneInput, false, {}, false, one);
        for (const unsigned threads : {1U, 3U}) {
            SCOPED_TRACE(std::string(what) + ", " + std::to_string(threads) + " threads");
            test::KeptBytes several;
            const auto input = memoryChunks(list, 1000);
            const ConvertReport got =
                convertWholeListInParallel(*input, false, false, several, {}, threads);
            EXPECT_EQ(got.read, expected.read);
            EXPECT_EQ(test::toHex(several.bytes()), test::toHex(one.bytes()));
            EXPECT_EQ(listed(got.cellProblems), listed(expected.cellProblems));
        }
    }
}
