#pragma once

#include <array>
#include <string>
#include <string_view>

#include "table/comet_table.h"

namespace varnel::test {

// One comet as it stands in the published element list.
struct ElementValues {
    std::string name;
    std::string year, month, day, perihelion, eccentricity, argPeri, longitude, inclination,
        magnitude, slope;
};

// A 126-character line of the published list's layout, without its line end.
std::string elementLine(const ElementValues& v);

// Three comets in the published layout, LF after each line.
std::string sampleElementList();

// The comet file of an element list with every comet ticked, as the writer makes it.
std::string cometFileOf(std::string_view elementList);

// Bytes from hexadecimal text; spaces and '|' are ignored.
std::string fromHex(std::string_view hex);
std::string toHex(std::string_view bytes);

// A row with a name and cells 1 to 10.
void fillRow(CometRow& row, std::string name, const std::array<std::string, 10>& cells,
             bool checked);

}  // namespace varnel::test
