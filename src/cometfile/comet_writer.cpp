// The one record encoder, the cell problems it reports, and the writer of ticked rows.
#include "cometfile/comet_writer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "cometfile/name_codec.h"
#include "cometfile/scaled_slope.h"
#include "table/columns.h"
#include "text/utf8.h"
#include "text/visible_text.h"

namespace varnel {

namespace {

// Encodes comets as records and collects the cells that could not be read as numbers. The texts of
// a ticked row are converted cell by cell, put into one reused RecordBuffer and written straight
// into the memory a SlicedWriter lends, which passes its slices to a ByteSink. That sink is either
// a string in memory or the caller's, and the caller's is committed only after every slice was
// accepted. A bad cell is noted and its row still written, so the count in the header holds; a
// failed write ends the work. The converter keeps references, so it must not outlive the row's
// texts or the problem list.
class CellConverter {
  public:
    CellConverter(const CometTexts& texts, std::int64_t rowNumber, CellProblems& problems)
        : texts_(texts), rowNumber_(rowNumber), problems_(problems) {}

    // Year and Month are rounded to whole numbers and the slope scaled, as encodeNumbers
    // does to cells read already.
    std::int32_t whole(int cell) { return take(cell, parseWholeNumber(texts_.cell(cell))); }
    double real(int cell) { return take(cell, parseReal(texts_.cell(cell))); }
    double slope(int cell) { return take(cell, parseScaledSlope(texts_.cell(cell))); }

  private:
    // The value is handed back even beside a problem. The sentences about bad cells say that 0 was
    // written, so a failed conversion has to carry 0 as its value.
    template <typename T>
    T take(int cell, const Converted<T>& c) {
        if (c.problem) {
            problems_.add(rowNumber_, texts_.name, cell, texts_.cell(cell), *c.problem);
        }
        return c.value;
    }

    const CometTexts& texts_;
    std::int64_t rowNumber_;
    CellProblems& problems_;
};

std::string problemPhrase(NumberProblem p) {
    switch (p) {
        case NumberProblem::empty:
            return "is empty";
        case NumberProblem::notANumber:
            return "is not a number";
        case NumberProblem::outOfRange:
            return "is out of range";
    }
    return "is not a number";
}

// A sink that keeps what it is given, for a file built in memory.
class StringSink final : public ByteSink {
  public:
    explicit StringSink(std::string& bytes) : bytes_(bytes) {}
    Result<void> write(std::string_view bytes) override {
        bytes_.append(bytes);
        return {};
    }
    // Only the writer rewrites, and only what it wrote.
    Result<void> rewriteStart(std::string_view bytes) override {
        // Replaces only bytes that are there, so the length stays: 4 new bytes over the start of a
        // 114-byte file leave it at 114.
        bytes_.replace(0, std::min(bytes.size(), bytes_.size()), bytes);
        return {};
    }
    Result<void> commit() override { return {}; }

  private:
    std::string& bytes_;
};

// Writes the header of `recordCount` records and the ticked rows' records; the failure
// of a write that failed.
Result<void> writeTicked(const CometTable& table, std::int32_t recordCount, SlicedWriter& out,
                         CellProblems& problems) {
    // The count goes out before any row is visited and is not corrected afterwards, so
    // `recordCount` must equal the number of ticked rows.
    const auto header = headerBytes(recordCount);
    // A null needs no return here: the writer remembers its failure, and the flush() below reports
    // it.
    if (std::uint8_t* at = out.room(headerSize)) {
        std::memcpy(at, header.data(), headerSize);
    }
    CometRecordEncoder encoder;
    std::int32_t rowNumber = 0;
    for (const CometRow& row : table) {
        // Unticked rows count too, so that a problem names the row's place in the whole list. With
        // only rows 1 and 3 ticked, a bad cell in the second record is told as row 3.
        ++rowNumber;
        if (!row.Checked()) {
            continue;
        }
        std::uint8_t* at = out.room(recordSize);
        if (at == nullptr) {
            // After a failure flush() does not call the sink again; it only returns the failure
            // kept.
            return out.flush();
        }
        encoder.encode(row.texts(), rowNumber, at, problems);
    }
    // The last slice is seldom full, and without this its records would never reach the sink.
    return out.flush();
}

}  // namespace

void CellProblems::add(std::int64_t row, std::string_view name, int cell, std::string_view text,
                       NumberProblem problem) {
    // Beyond listedLimit problems are only counted, so a long list of bad rows cannot fill the
    // memory. Name and text are copied, so a problem outlives the row it came from.
    if (listed_.size() < listedLimit) {
        listed_.push_back({row, std::string(name), cell, std::string(text), problem});
    } else {
        ++unlisted_;
    }
}

// Joins the problems of a later stretch of rows, whose numbers began again at 1: with 1000 rows
// before it, its row 5 becomes 1005. Call it in the order of the stretches, or the list is out of
// order.
void CellProblems::append(const CellProblems& later, std::int64_t rowsBefore) {
    for (const CellProblem& p : later.listed_) {
        add(p.row + rowsBefore, p.name, p.cell, p.text, p.problem);
    }
    // The loop has already counted the listed problems that found no room here; these are the ones
    // `later` had only counted itself.
    unlisted_ += later.unlisted_;
}

// The fixed fields are set once; putNumbers leaves them alone, so each record carries them.
CometRecordEncoder::CometRecordEncoder() : buffer_(recordWithFixedFields()) {}

void CometRecordEncoder::encode(const CometTexts& texts, std::int64_t rowNumber, std::uint8_t* out,
                                CellProblems& problems) {
    // In the order of the cells, which is the order their problems are told in (a braced
    // list is evaluated from left to right).
    CellConverter convert(texts, rowNumber, problems);
    const std::int32_t year = convert.whole(column::year);
    const std::int32_t month = convert.whole(column::month);
    // Year, month and slope are left out, as their stored forms differ from the cells' values;
    // they are passed to putNumbers beside this.
    const ReadCells cells{.day = convert.real(column::day),
                          .eccentricity = convert.real(column::eccentricity),
                          .perihelion = convert.real(column::perihelion),
                          .inclination = convert.real(column::inclination),
                          .longitude = convert.real(column::longitude),
                          .argPeri = convert.real(column::argPeri),
                          .magnitude = convert.real(column::magnitude)};
    const double slope = convert.slope(column::slope);
    putNumbers(texts.name, year, month, cells, slope, out);
}

// All or nothing, unlike encode(): when year, month or slope cannot be stored it returns false
// with `out` untouched, and no problem is noted.
bool CometRecordEncoder::encodeNumbers(std::string_view nameText, const ReadCells& cells,
                                       std::uint8_t* out) {
    const Converted<std::int32_t> year = wholeNumberOf(cells.year);
    const Converted<std::int32_t> month = wholeNumberOf(cells.month);
    const Converted<double> slope = scaledSlopeOf(cells.slope);
    if (year.problem || month.problem || slope.problem) {
        return false;
    }
    putNumbers(nameText, year.value, month.value, cells, slope.value, out);
    return true;
}

// Sets every field that varies, so nothing of the previous record remains in the reused buffer.
// The numbers must have been checked and scaled by now.
void CometRecordEncoder::putNumbers(std::string_view nameText, std::int32_t year,
                                    std::int32_t month, const ReadCells& cells, double slopeScaled,
                                    std::uint8_t* out) {
    buffer_.name = encodeName(nameText);
    buffer_.periYear = year;
    buffer_.periMonth = month;
    buffer_.periDay = cells.day;
    buffer_.eccentricity = cells.eccentricity;
    buffer_.periDistance = cells.perihelion;
    buffer_.inclination = cells.inclination;
    buffer_.ascendingNode = cells.longitude;
    buffer_.argPerihelion = cells.argPeri;
    buffer_.magnitude = cells.magnitude;
    buffer_.slopeScaled = slopeScaled;
    putRecord(buffer_, out);
}

// A count of 3 gives the bytes 03 00 00 00.
std::array<std::uint8_t, headerSize> headerBytes(std::int32_t recordCount) {
    std::array<std::uint8_t, headerSize> header{};
    putInt32(header.data(), recordCount);
    return header;
}

// Lends `size` bytes at the end of the slice for the caller to fill, or null after a failure. The
// pointer holds only until the next room() or flush(), which may move or empty the slice. `size`
// must not exceed sliceSize.
std::uint8_t* SlicedWriter::room(std::size_t size) {
    if (slice_.size() + size > sliceSize && !flush().ok()) {
        return nullptr;
    }
    // A failed flush leaves the slice empty, so a later request would fit and pass the test above;
    // this one stops it.
    if (failed()) {
        return nullptr;
    }
    const std::size_t at = slice_.size();
    // The slice grows with what is written, never past sliceSize: a short file, such as
    // the few comets of one write, does not pay for a whole mebibyte.
    if (slice_.capacity() < at + size) {
        // Doubling keeps reallocations few. With 114 bytes held in a capacity of 114, a further
        // record reserves max(228, 224) = 228.
        slice_.reserve(std::min(sliceSize, std::max(2 * slice_.capacity(), at + size)));
    }
    slice_.resize(at + size);
    return reinterpret_cast<std::uint8_t*>(slice_.data() + at);
}

// The first failure stays in status_ and is returned by every later call, which then writes
// nothing.
Result<void> SlicedWriter::flush() {
    if (status_.ok() && !slice_.empty()) {
        status_ = sink_.write(slice_);
        handed_ += status_.ok() ? slice_.size() : 0;
        // Emptied after a failed write as well, so the same bytes are not offered twice.
        slice_.clear();
    }
    return status_;
}

EncodedCometFile encodeCometFile(const CometTable& table) {
    EncodedCometFile out;
    out.recordCount = table.checkedCount();
    // The final size is known beforehand, 4 + 110 * 3 = 334 bytes for three comets, so the string
    // need not grow while it is filled.
    out.bytes.reserve(headerSize + recordSize * static_cast<std::size_t>(out.recordCount));
    StringSink sink(out.bytes);
    SlicedWriter slices(sink);
    // A string takes every byte.
    (void)writeTicked(table, out.recordCount, slices, out.cellProblems);
    return out;
}

// The cell problems are reported even when the write fails, for the rows reached by then.
// recordCount is the number of ticked rows, so look at `failure` before taking it as written.
WriteReport writeCometFile(const CometTable& table, ByteSink& sink) {
    WriteReport report;
    report.recordCount = table.checkedCount();
    SlicedWriter slices(sink);
    // Nothing after a failed write is written or committed.
    Result<void> written = writeTicked(table, report.recordCount, slices, report.cellProblems);
    if (written.ok()) {
        written = sink.commit();
    }
    if (!written.ok()) {
        report.failure = written.failure();
    }
    return report;
}

std::string describeCellProblem(const CellProblem& p) {
    std::string text = "Row " + std::to_string(p.row) + ", " + quotedText(shownName(p.name)) +
                       ": " + cellHeading(p.cell);
    // An empty cell has no text worth quoting, so only its heading is named.
    if (p.problem != NumberProblem::empty) {
        text += " " + quotedText(p.text);
    }
    return text + " " + problemPhrase(p.problem) + "; 0 was written in its place.";
}

// The header's count is an int32, so 2147483647 comets still fit and one more does not.
Failure tooManyRecords() {
    return {FailureKind::tooManyComets,
            "The list holds more than " + std::to_string(std::numeric_limits<std::int32_t>::max()) +
                " comets, the most a comet file can count, so nothing was written."};
}

std::string describeUnlistedCellProblems(std::int64_t count) {
    return "... and " + std::to_string(count) +
           (count == 1 ? " more cell that is not a number; 0 was written in its place."
                       : " more cells that are not numbers; 0 was written in their place.");
}

std::string summarizeCellProblems(const CellProblems& problems, std::size_t listed) {
    if (problems.empty()) {
        return {};
    }
    const std::int64_t n = problems.total();
    std::string text = n == 1 ? "One value could not be read as a number:"
                              : std::to_string(n) + " values could not be read as numbers:";
    const std::vector<CellProblem>& shown = problems.listed();
    for (std::size_t i = 0; i < shown.size() && i < listed; ++i) {
        text += "\n" + describeCellProblem(shown[i]);
    }
    // The remainder is total() less `listed`: 12 problems with 10 listed end in "... and 2 more."
    // This agrees with the lines above as long as `listed` is not more than CellProblems keeps.
    if (n > static_cast<std::int64_t>(listed)) {
        text += "\n... and " + std::to_string(n - static_cast<std::int64_t>(listed)) + " more.";
    }
    return text;
}

}  // namespace varnel
