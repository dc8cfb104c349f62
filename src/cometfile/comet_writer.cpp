#include "cometfile/comet_writer.h"

#include <array>

#include "cometfile/name_codec.h"
#include "table/columns.h"
#include "text/utf8.h"
#include "text/visible_text.h"

namespace varnel {

namespace {

class RowConverter {
  public:
    RowConverter(const CometRow& row, std::int32_t rowNumber, std::vector<CellProblem>& problems)
        : row_(row), rowNumber_(rowNumber), problems_(problems) {}

    std::int32_t whole(int cell) { return take(cell, parseWholeNumber(row_.SubItems(cell))); }
    double real(int cell) { return take(cell, parseReal(row_.SubItems(cell))); }
    double slope(int cell) { return take(cell, parseScaledSlope(row_.SubItems(cell))); }

  private:
    template <typename T>
    T take(int cell, const Converted<T>& c) {
        if (c.problem) {
            problems_.push_back({rowNumber_, row_.Text(), cell, row_.SubItems(cell), *c.problem});
        }
        return c.value;
    }

    const CometRow& row_;
    std::int32_t rowNumber_;
    std::vector<CellProblem>& problems_;
};

void setFixedFields(RecordBuffer& r) {
    r.leadTag = leadTagValue;
    r.nameTail = nameTailValue;
    r.fixedWord1 = fixedWord1Value;
    r.fixedWord2 = fixedWord2Value;
    r.midTag = midTagValue;
}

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

std::string displayName(const std::string& nameText) {
    return std::string(trimSpaces(nameWithoutFill(nameText)));
}

}  // namespace

EncodedCometFile encodeCometFile(const CometTable& table, CometFileState& state) {
    EncodedCometFile out;
    state.recordCount = table.checkedCount();
    out.recordCount = state.recordCount;
    out.bytes.reserve(headerSize + recordSize * static_cast<std::size_t>(out.recordCount));

    std::array<std::uint8_t, headerSize> header{};
    putInt32(header.data(), state.recordCount);
    out.bytes.append(reinterpret_cast<const char*>(header.data()), header.size());

    RecordBuffer& fixed = state.recordBuffer;
    setFixedFields(fixed);
    std::int32_t rowNumber = 0;
    for (const CometRow& row : table) {
        ++rowNumber;
        if (!row.Checked()) {
            continue;
        }
        fixed.name = encodeName(row.Text());
        RowConverter convert(row, rowNumber, out.cellProblems);
        RecordBuffer r = fixed;
        r.periYear = convert.whole(1);
        r.periMonth = convert.whole(2);
        r.periDay = convert.real(3);
        r.eccentricity = convert.real(4);
        r.periDistance = convert.real(5);
        r.inclination = convert.real(6);
        r.ascendingNode = convert.real(7);
        r.argPerihelion = convert.real(8);
        r.magnitude = convert.real(9);
        r.slopeScaled = convert.slope(10);
        const RecordBytes bytes = encodeRecord(r);
        out.bytes.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    return out;
}

std::optional<Failure> writeEncoded(const EncodedCometFile& file, ByteSink& sink) {
    // The header, then one write per record: a device that fails part-way is met at
    // the record it failed on, and nothing after a failed write is written or committed.
    const std::string_view bytes = file.bytes;
    bool written = sink.write(bytes.substr(0, headerSize));
    for (std::size_t at = headerSize; written && at < bytes.size(); at += recordSize) {
        written = sink.write(bytes.substr(at, recordSize));
    }
    if (!written || !sink.commit()) {
        return Failure{failure_number::writeFailed, sink.failureDescription()};
    }
    return std::nullopt;
}

WriteReport writeCometFile(const CometTable& table, ByteSink& sink, CometFileState& state) {
    EncodedCometFile file = encodeCometFile(table, state);
    WriteReport report{file.recordCount, std::move(file.cellProblems), std::nullopt};
    report.failure = writeEncoded(file, sink);
    return report;
}

std::string describeCellProblem(const CellProblem& p) {
    std::string text = "Row " + std::to_string(p.row) + ", \"" + visibleText(displayName(p.name)) +
                       "\": " + cellHeading(p.cell);
    if (p.problem != NumberProblem::empty) {
        text += " \"" + visibleText(p.text) + "\"";
    }
    return text + " " + problemPhrase(p.problem) + "; 0 was written in its place.";
}

std::string summarizeCellProblems(const std::vector<CellProblem>& problems, std::size_t listed) {
    if (problems.empty()) {
        return {};
    }
    const std::size_t n = problems.size();
    std::string text = n == 1 ? "One value could not be read as a number:"
                              : std::to_string(n) + " values could not be read as numbers:";
    for (std::size_t i = 0; i < n && i < listed; ++i) {
        text += "\n" + describeCellProblem(problems[i]);
    }
    if (n > listed) {
        text += "\n... and " + std::to_string(n - listed) + " more.";
    }
    return text;
}

}  // namespace varnel
