// The record of one element line read straight from its columns, against the record of
// its texts as the window's table writes them: the same bytes, problems and judgement,
// for lines the short way takes and for those at its edges that it must leave alone.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cometfile/comet_writer.h"
#include "elements/row_from_element_line.h"
#include "streams/line_records.h"
#include "support/fixtures.h"
#include "text/utf8.h"

using namespace varnel;

namespace {

// The outcome of one route: the record's bytes, the cell problems in their order and the judge's
// verdict, held together so that the two routes can be compared part by part.
struct Encoded {
    std::string bytes;
    std::vector<CellProblem> problems;
    InputKind verdict = InputKind::empty;
};

// The reference route: the line is split into texts first, and the judge and the record encoder
// both work from those texts. Judge and problem list are new in each call, so nothing carries over
// from an earlier line.
Encoded throughTexts(const std::string& line, bool trimNames) {
    Encoded e;
    // The encoder writes through a bare pointer, so the buffer needs its full size before the
    // call. A byte that neither route writes stays zero in both and compares equal.
    e.bytes.resize(recordSize);
    CellProblems problems;
    ElementListJudge judge;
    const CometTexts comet = elementTexts(line, trimNames);
    judge.take(comet);
    CometRecordEncoder().encode(comet, 7, reinterpret_cast<std::uint8_t*>(e.bytes.data()),
                                problems);
    e.problems = problems.listed();
    e.verdict = judge.verdict();
    return e;
}

// The route under test: a single call reads the line itself and fills bytes, problems and judge.
// The 7 has to match the one in throughTexts, or the two calls would not be given the same input.
Encoded fromColumns(const std::string& line, bool trimNames) {
    Encoded e;
    e.bytes.resize(recordSize);
    CellProblems problems;
    ElementListJudge judge;
    LineRecordEncoder(trimNames).encode(
        line, isAscii(line), 7, reinterpret_cast<std::uint8_t*>(e.bytes.data()), problems, judge);
    e.problems = problems.listed();
    e.verdict = judge.verdict();
    return e;
}

}  // namespace

TEST(LineRecords, TheColumnsGiveWhatTheTextsGive) {
    using Change = std::function<void(test::ElementValues&)>;
    const struct {
        const char* what;
        Change change;
    } changes[] = {
        {"as published", [](test::ElementValues&) {}},
        {"a plus sign", [](auto& v) { v.eccentricity = "+0.5"; }},
        {"minus zero", [](auto& v) { v.inclination = "-0"; }},
        {"a point alone", [](auto& v) { v.magnitude = "."; }},
        {"a point at either end",
         [](auto& v) {
             v.day = ".5";
             v.magnitude = "5.";
         }},
        {"an exponent", [](auto& v) { v.perihelion = "1.5E-3"; }},
        {"two numbers in one cell", [](auto& v) { v.argPeri = "1 2"; }},
        {"an empty cell", [](auto& v) { v.longitude = ""; }},
        {"a tab in a cell", [](auto& v) { v.slope = "\t4"; }},
        {"a half year, to the even one",
         [](auto& v) {
             v.year = "2.5";
             v.month = "1.";
         }},
        {"a year beyond int32", [](auto& v) { v.year = "9e99"; }},
        {"as many digits as a field holds",
         [](auto& v) {
             // Fourteen characters from index 64 end at 77, and the eccentricity's columns start
             // at 79, so a blank still parts the two cells.
             v.perihelion = "99999999999999";
             v.day = "0.000001";
         }},
        {"as many after the point", [](auto& v) { v.perihelion = "0.000000000001"; }},
        {"a negative slope, floored", [](auto& v) { v.slope = "-1.3"; }},
        {"no name", [](auto& v) { v.name = ""; }},
        {"spaces in the name", [](auto& v) { v.name = "  C/2001 A1  x"; }},
        {"a name longer than its field", [](auto& v) { v.name = "C/2001 A1 (LINEAR-NEAT)x"; }},
        {"a name in UTF-8", [](auto& v) { v.name = "C/2001 Caf\xC3\xA9"; }},
        {"no number at all",
         [](auto& v) { v.year = v.month = v.day = v.perihelion = v.eccentricity = "x"; }},
    };
    for (const auto& [what, change] : changes) {
        // A copy, so that a change reaches only its own case and the shared samples stay as they
        // are.
        test::ElementValues values = test::sampleComets()[0];
        change(values);
        const std::string line = test::elementLine(values);
        // Cut short too: in the middle of the fields, at the start of the last, and inside it.
        for (const std::size_t length : {line.size(), std::size_t{100}, std::size_t{122},
                                         std::size_t{123}, std::size_t{124}}) {
            for (const bool trimNames : {false, true}) {
                SCOPED_TRACE(std::string(what) + ", " + std::to_string(length) + " bytes" +
                             (trimNames ? ", names trimmed" : ""));
                // With the sample's own values, 100 bytes cut the longitude "172.3201" to "172".
                // The slope "4.0" stands at indexes 123 to 125 of a field that starts at 122: 122
                // bytes drop the field, 123 keep only its leading blank and 124 keep "4".
                const std::string cut = line.substr(0, length);
                const Encoded expected = throughTexts(cut, trimNames);
                const Encoded got = fromColumns(cut, trimNames);
                // Compared as hexadecimal text, so that a mismatch prints readable bytes.
                EXPECT_EQ(test::toHex(got.bytes), test::toHex(expected.bytes));
                EXPECT_EQ(got.problems, expected.problems);
                EXPECT_EQ(got.verdict, expected.verdict);
            }
        }
    }
}
