#include "cometfile/comet_reader.h"

#include <algorithm>

#include "cometfile/name_codec.h"
#include "cometfile/number_text.h"
#include "text/visible_text.h"

namespace varnel {

namespace {

void fillRow(const RecordBuffer& r, CometRow& row) {
    row.setText(decodeName(r.name));
    row.setSubItems(1, integerText(r.periYear));
    row.setSubItems(2, integerText(r.periMonth));
    row.setSubItems(3, realText(r.periDay));
    row.setSubItems(4, realText(r.eccentricity));
    row.setSubItems(5, realText(r.periDistance));
    row.setSubItems(6, realText(r.inclination));
    row.setSubItems(7, realText(r.ascendingNode));
    row.setSubItems(8, realText(r.argPerihelion));
    row.setSubItems(9, realText(r.magnitude));
    row.setSubItems(10, slopeText(r.slopeScaled));
}

std::string quoted(std::string_view fileName) {
    return "\"" + visibleText(fileName) + "\"";
}

std::string comets(std::int64_t n) {
    return std::to_string(n) + (n == 1 || n == -1 ? " comet" : " comets");
}

}  // namespace

LoadReport loadCometFile(std::string_view fileBytes, CometTable& table, CometFileState& state) {
    LoadReport report;
    report.fileSize = fileBytes.size();
    table.Clear();
    if (fileBytes.size() < headerSize) {
        report.problem = LoadReport::Problem::tooShortForCount;
        return report;
    }
    state.recordCount = getInt32(reinterpret_cast<const std::uint8_t*>(fileBytes.data()));
    report.announced = state.recordCount;
    if (state.recordCount < 0) {
        report.problem = LoadReport::Problem::negativeCount;
        return report;
    }
    const std::size_t available = (fileBytes.size() - headerSize) / recordSize;
    const auto announced = static_cast<std::size_t>(state.recordCount);
    const std::size_t complete = std::min(available, announced);
    for (std::size_t k = 0; k < complete; ++k) {
        state.recordBuffer = decodeRecord(fileBytes.substr(headerSize + k * recordSize));
        fillRow(state.recordBuffer, table.Add());
    }
    report.loaded = static_cast<std::int32_t>(complete);
    if (complete < announced) {
        report.problem = LoadReport::Problem::missingRecords;
        report.partialBytes = (fileBytes.size() - headerSize) % recordSize;
    }
    return report;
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
            std::string text = opening + " but holds only " + std::to_string(n) +
                               (n == 1 ? ", which was loaded" : ", which were loaded");
            if (report.partialBytes > 0) {
                text +=
                    "; the " + partial + (n == 1 ? " after it" : " after them") + " were left out";
            }
            return text + ".";
        }
    }
    return {};
}

}  // namespace

std::string describeLoadProblem(const LoadReport& report, std::string_view fileName) {
    return describe(report, "The file " + quoted(fileName));
}

std::string describeStandardInputLoadProblem(const LoadReport& report) {
    return describe(report, "The standard input");
}

}  // namespace varnel
