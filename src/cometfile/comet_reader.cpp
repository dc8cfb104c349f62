// A comet file read back into rows: the header's count, each record's fields as cell texts.
#include "cometfile/comet_reader.h"

#include <algorithm>
#include <cstring>

#include "cometfile/name_codec.h"
#include "cometfile/scaled_slope.h"
#include "numbers/number_text.h"
#include "text/plural.h"
#include "text/visible_text.h"

namespace varnel {

namespace {

// Turns the bytes of a comet file into table rows and tells how the file fell short of its count.
// The scanner gathers the four-byte count, then hands on each complete record decoded; RecordTexts
// makes cell texts of it, and a new table row takes them. finish() only reads the scanner's
// counters, so it is called after the last piece. Its LoadReport is what the sentences at the end
// are made from. A file that breaks off keeps the rows of the complete records before the break.
std::string comets(std::int64_t n) {
    return counted(n, "comet", "comets");
}

// The 21 name bytes as UTF-8 in `out` (room for three bytes each); the length.
std::size_t writeName(const NameBytes& name, char* out) {
    // Bytes below 0x80 are the same in UTF-8, so such a name is copied as it stands, all 21 bytes
    // with the NUL fill. A single higher byte sends the whole name through decodeName, whose
    // result must fit the 63 bytes of RecordTexts::name_.
    const bool ascii =
        std::all_of(name.begin(), name.end(), [](std::uint8_t b) { return b < 0x80; });
    // Bytes with their length beside them, not a C string: no NUL is wanted after them.
    // NOLINTBEGIN(bugprone-not-null-terminated-result)
    if (ascii) {
        std::memcpy(out, name.data(), nameSize);
        return nameSize;
    }
    const std::string text = decodeName(name);
    std::memcpy(out, text.data(), text.size());
    // NOLINTEND(bugprone-not-null-terminated-result)
    return text.size();
}

}  // namespace

// Cuts what it takes off the front of `bytes`, so feed() goes on with record bytes alone. With
// pieces of 1 and 10 bytes, the first call takes 1 and leaves nothing; the second takes 3 and
// leaves 7 for the records.
void CometFileScanner::takeHeader(std::string_view& bytes) {
    if (headerSize_ == headerSize) {
        return;
    }
    const std::size_t part = std::min(headerSize - headerSize_, bytes.size());
    std::memcpy(header_.data() + headerSize_, bytes.data(), part);
    headerSize_ += part;
    bytes.remove_prefix(part);
    if (headerSize_ == headerSize) {
        announced_ = getInt32(reinterpret_cast<const std::uint8_t*>(header_.data()));
        // A negative count leaves no record wanted, so feed() takes none, while announced_ keeps
        // the sign for finish() to report.
        wanted_ = std::max(announced_, 0);
    }
}

LoadReport CometFileScanner::finish() const {
    LoadReport report;
    report.fileSize = size_;
    // Tested first, because until the header is complete announced_ is still 0 and the file would
    // pass for a sound one without comets.
    if (headerSize_ < headerSize) {
        report.problem = LoadReport::Problem::tooShortForCount;
        return report;
    }
    report.announced = announced_;
    if (announced_ < 0) {
        report.problem = LoadReport::Problem::negativeCount;
        return report;
    }
    report.loaded = loaded_;
    // wanted_ goes down by one with each record handed on, so what remains is missing. A count of
    // 5 followed by 250 bytes gives 2 loaded, 3 still wanted and 30 partial bytes.
    if (wanted_ > 0) {
        report.problem = LoadReport::Problem::missingRecords;
        report.partialBytes = pendingSize_;
    }
    return report;
}

// The views in texts_ point into this object's own name_ and cells_, which is why it cannot be
// copied.
RecordTexts::RecordTexts(const RecordBuffer& r) {
    texts_.name = std::string_view(name_.data(), writeName(r.name, name_.data()));
    // Cells are numbered from 1 and the arrays from 0. Each writer returns the length it wrote,
    // which must stay within the 32 characters of a cell.
    auto put = [this](int cell, std::size_t (*write)(double, char*), double value) {
        char* out = cells_[static_cast<std::size_t>(cell - 1)].data();
        texts_.cells[static_cast<std::size_t>(cell - 1)] = std::string_view(out, write(value, out));
    };
    // Year and month are int32 and have their own writer, so they cannot go through `put`, whose
    // writers take a double.
    for (int cell : {1, 2}) {
        char* out = cells_[static_cast<std::size_t>(cell - 1)].data();
        const std::int32_t value = cell == 1 ? r.periYear : r.periMonth;
        texts_.cells[static_cast<std::size_t>(cell - 1)] =
            std::string_view(out, writeIntegerText(value, out));
    }
    put(3, writeRealText, r.periDay);
    put(4, writeRealText, r.eccentricity);
    put(5, writeRealText, r.periDistance);
    put(6, writeRealText, r.inclination);
    put(7, writeRealText, r.ascendingNode);
    put(8, writeRealText, r.argPerihelion);
    put(9, writeRealText, r.magnitude);
    // The record holds the scaled slope, floor(2.5 * slope), so this cell needs another writer
    // than the plain reals.
    put(10, writeSlopeText, r.slopeScaled);
}

LoadReport loadCometFile(std::string_view fileBytes, CometTable& table) {
    // Done before the bytes are looked at, so a file with no usable count still replaces the old
    // rows, with none.
    table.Clear();
    CometFileScanner scanner;
    scanner.feed(fileBytes, [&](const RecordBuffer& record) {
        // The RecordTexts is a temporary that lives to the end of this statement, so its views
        // hold while assign runs and no longer.
        table.Add().assign(RecordTexts(record).texts());
    });
    return scanner.finish();
}

std::int64_t cometFileRowCount(std::string_view fileBytes) {
    // Also keeps the unsigned subtraction below from wrapping round.
    if (fileBytes.size() < headerSize) {
        return 0;
    }
    const std::int32_t announced =
        getInt32(reinterpret_cast<const std::uint8_t*>(fileBytes.data()));
    const auto available = static_cast<std::int64_t>((fileBytes.size() - headerSize) / recordSize);
    // A count of 5 with 250 bytes after it gives min(5, 250 / 110) = 2 rows, as loading does; a
    // negative count gives 0.
    return std::clamp<std::int64_t>(announced, 0, available);
}

namespace {

// `file` is what the sentence speaks of: "The file "x"" or "The standard input".
std::string describe(const LoadReport& report, const std::string& file) {
    switch (report.problem) {
        case LoadReport::Problem::none:
            return {};
        case LoadReport::Problem::tooShortForCount:
            if (report.fileSize == 0) {
                return file + " is empty, so it holds no comets.";
            }
            return file + " is too short to be a comet file: it has " +
                   std::to_string(report.fileSize) + " of the 4 bytes of its comet count.";
        case LoadReport::Problem::negativeCount:
            return file + " is damaged: it announces " + comets(report.announced) +
                   ", so no comet was loaded.";
        case LoadReport::Problem::missingRecords: {
            // Which comets were loaded and which bytes were not must not be confused.
            const std::string opening = file + " announces " + comets(report.announced);
            const std::int32_t n = report.loaded;
            const std::string partial =
                std::to_string(report.partialBytes) + " bytes of an incomplete comet";
            if (n == 0) {
                return opening + (report.partialBytes > 0 ? " but holds no complete one; the " +
                                                                partial + " were left out."
                                                          : " but holds none.");
            }
            // With 5 announced, 2 loaded and 30 bytes over, the sentence ends "but holds only 2,
            // which were loaded; the 30 bytes of an incomplete comet after them were left out."
            std::string text = opening + " but holds only " + std::to_string(n) +
                               plural(n, ", which was loaded", ", which were loaded");
            if (report.partialBytes > 0) {
                text +=
                    "; the " + partial + plural(n, " after it", " after them") + " were left out";
            }
            return text + ".";
        }
    }
    return {};
}

}  // namespace

std::string describeLoadProblem(const LoadReport& report, std::string_view fileName) {
    return describe(report, "The file " + quotedText(fileName));
}

std::string describeStandardInputLoadProblem(const LoadReport& report) {
    return describe(report, "The standard input");
}

}  // namespace varnel
