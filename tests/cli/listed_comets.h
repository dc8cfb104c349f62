#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cometfile/comet_reader.h"
#include "cometfile/name_codec.h"
#include "support/fixtures.h"
#include "table/comet_table.h"

namespace varnel::test {

// Five comets of an element list. At 21:00 UT on 19 December 2026 the first, third and
// fifth are brighter than magnitude 12 and the second is fainter; the fourth has a Day
// that is not a number.
inline std::string fiveComets() {
    const std::vector<ElementValues> comets = {
        {"C/2026 A1 Bright", "2026", "12", "25.0", "0.600000", "0.995000", "100.0000", "50.0000",
         "30.0000", "6.0", "4.0"},
        {"P/2010 B2 Faint", "2030", "01", "01.0", "3.000000", "0.300000", "10.0000", "20.0000",
         "5.0000", "14.0", "4.0"},
        {"C/2025 C3 Middle", "2027", "02", "10.0", "1.500000", "1.000000", "200.0000", "120.0000",
         "70.0000", "7.5", "4.0"},
        {"C/2020 D4 Damaged", "2026", "12", "x", "1.000000", "0.500000", "10.0000", "20.0000",
         "30.0000", "5.0", "4.0"},
        {"2P/Encke", "2027", "02", "09.0", "0.340000", "0.847000", "187.0000", "334.0000",
         "11.4000", "11.0", "4.0"},
    };
    std::string list;
    for (const auto& c : comets) {
        list += elementLine(c) + "\n";
    }
    return list;
}

// The lines of a listing, and the fields of one of its lines.
inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

inline std::vector<std::string> fieldsOf(const std::string& line, char separator = '\t') {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, separator)) {
        fields.push_back(field);
    }
    if (!line.empty() && line.back() == separator) {
        fields.push_back("");
    }
    return fields;
}

// The names in a comet file, in file order.
inline std::vector<std::string> namesIn(const std::string& cometFile) {
    CometTable table;
    EXPECT_TRUE(loadCometFile(cometFile, table).ok());
    std::vector<std::string> names;
    for (const CometRow& row : table) {
        names.emplace_back(nameWithoutFill(row.Text()));
    }
    return names;
}

}  // namespace varnel::test
