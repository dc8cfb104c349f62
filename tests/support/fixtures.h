// Test fixtures: comets as the published list writes them, and the lists and files made of them.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/failure.h"
#include "http/http_client.h"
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

// Three comets of the published list: C/1942 EA Vaisala, C/1995 O1 Hale-Bopp and
// P/1996 R2 Lagerkvist.
const std::array<ElementValues, 3>& sampleComets();

// The three sample comets in the published layout, LF after each line.
std::string sampleElementList();

// The rows of the sample element list as the file import makes them, every one ticked.
CometTable tickedSampleTable();

// The comet file of an element list with every comet ticked, as the writer makes it.
std::string cometFileOf(std::string_view elementList);

// Bytes from hexadecimal text; spaces and '|' are ignored.
std::string fromHex(std::string_view hex);
std::string toHex(std::string_view bytes);

// A row with a name and cells 1 to 10.
void fillRow(CometRow& row, std::string_view name, const std::array<std::string, 10>& cells,
             bool checked);

void tickEveryRow(CometTable& table);

// Two ticked rows that are none of the sample comets, as a download may find the table.
CometTable twoTickedRows();

// What "GET Soft01Cmt from web" adds after the rows of `table` from the list at `url`, or
// why it added nothing.
Result<std::int32_t> appendDownload(HttpClient& client, std::string_view url, CometTable& table);

}  // namespace varnel::test
