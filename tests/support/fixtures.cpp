/*
 * Builds the lines, tables and comet files that tests start from. Element values become
 * fixed-column lines and the lines a list, which goes through the program's own import, is ticked
 * and, for a file, is encoded by its own writer. Other helpers fill rows by hand, append a
 * downloaded list, or turn bytes into hexadecimal text and back.
 */
#include "support/fixtures.h"

#include <stdexcept>

#include "cometfile/comet_writer.h"
#include "elements/import_elements.h"
#include "recognition/download_element_list.h"

namespace varnel::test {

namespace {

// Right-aligns `text` so that it ends at `lastColumn` (1-based) of `line`.
void putRight(std::string& line, std::size_t lastColumn, std::size_t width,
              const std::string& text) {
    // Wider text would run left into the cell before it.
    if (text.size() > width) {
        throw std::invalid_argument("field too wide: " + text);
    }
    // The 1-based last column is also the 0-based index just past the field: "2028" ending at
    // column 51 fills indexes 47 to 50. As many characters go in as come out, so the line keeps
    // its length.
    line.replace(lastColumn - text.size(), text.size(), text);
}

}  // namespace

std::string elementLine(const ElementValues& v) {
    std::string line(126, ' ');
    line.replace(0, std::min<std::size_t>(v.name.size(), 46), v.name.substr(0, 46));
    putRight(line, 51, 4, v.year);
    putRight(line, 54, 2, v.month);
    // The widths of this cell and the next are not checked here: a day of up to 8 characters and a
    // perihelion of up to 14 leave a blank before the cell that follows.
    line.replace(55, v.day.size(), v.day);                // left-aligned: "13.9762 "
    line.replace(64, v.perihelion.size(), v.perihelion);  // from column 65, as published
    putRight(line, 87, 8, v.eccentricity);
    putRight(line, 96, 8, v.argPeri);
    putRight(line, 105, 8, v.longitude);
    putRight(line, 114, 8, v.inclination);
    putRight(line, 120, 4, v.magnitude);
    putRight(line, 126, 4, v.slope);
    return line;
}

const std::array<ElementValues, 3>& sampleComets() {
    static const std::array<ElementValues, 3> comets = {{
        {"C/1942 EA Vaisala", "2028", "09", "13.9762", "1.277543", "0.934878", "335.5629",
         "172.3201", "37.8727", "13.5", "4.0"},
        {"C/1995 O1 Hale-Bopp", "1997", "03", "29.0284", "0.925995", "0.994895", "130.7313",
         "281.8097", "89.7335", "-2.0", "4.0"},
        {"P/1996 R2 Lagerkvist", "2026", "06", "16.1160", "2.587013", "0.313859", "333.5666",
         "39.9880", "2.5998", "11.5", "2.0"},
    }};
    return comets;
}

std::string sampleElementList() {
    std::string list;
    for (const ElementValues& comet : sampleComets()) {
        list += elementLine(comet) + "\n";
    }
    return list;
}

CometTable tickedSampleTable() {
    CometTable table;
    importElementText(sampleElementList(), table);
    // Ticking has to follow the import, as it reaches only rows already in the table.
    tickEveryRow(table);
    return table;
}

std::string cometFileOf(std::string_view elementList) {
    CometTable table;
    importElementText(elementList, table);
    tickEveryRow(table);
    return encodeCometFile(table).bytes;
}

std::string fromHex(std::string_view hex) {
    std::string out;
    // The first digit of a pair waits here, and -1 means none is waiting. In "4A" the 4 waits,
    // then A gives 4 * 16 + 10 = 74. Skipped characters leave it alone, so "4 A" is the same byte;
    // a single digit left at the end is dropped.
    int pending = -1;
    for (char c : hex) {
        int v = -1;
        if (c >= '0' && c <= '9')
            v = c - '0';
        if (c >= 'A' && c <= 'F')
            v = c - 'A' + 10;
        if (c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        if (v < 0)
            continue;
        if (pending < 0) {
            pending = v;
        } else {
            out.push_back(static_cast<char>(pending * 16 + v));
            pending = -1;
        }
    }
    return out;
}

std::string toHex(std::string_view bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (char c : bytes) {
        // Where plain char is signed, a byte such as 0xE9 would be negative and index outside the
        // digits; unsigned, it gives 14 and 9, "E9".
        const auto b = static_cast<unsigned char>(c);
        if (!out.empty())
            out += ' ';
        out += digits[b >> 4U];
        out += digits[b & 0xFU];
    }
    return out;
}

void fillRow(CometRow& row, std::string_view name, const std::array<std::string, 10>& cells,
             bool checked) {
    row.setText(name);
    // Cells count from 1 and the array from 0; the name is set apart from them.
    for (int k = 1; k <= 10; ++k) {
        row.setSubItems(k, cells[static_cast<std::size_t>(k - 1)]);
    }
    row.setChecked(checked);
}

CometTable twoTickedRows() {
    CometTable table;
    fillRow(table.Add(), "C/2001 Q4 NEAT",
            {"2004", "5", "15.97", "0.99", "0.96", "99.6", "210.3", "1.2", "5.5", "4"}, true);
    fillRow(table.Add(), "2P/Encke",
            {"2023", "10", "22.5", "0.85", "0.34", "11.8", "334.5", "186.5", "11.5", "6"}, true);
    return table;
}

void tickEveryRow(CometTable& table) {
    // Rows are numbered from 1 up to and including Count().
    for (std::int32_t i = 1; i <= table.Count(); ++i) {
        table.Item(i)->setChecked(true);
    }
}

Result<std::int32_t> appendDownload(HttpClient& client, std::string_view url, CometTable& table) {
    // The list is fetched before the table is touched, so a failed download leaves the rows as
    // they were.
    const auto list = downloadElementList(client, url);
    if (!list.ok()) {
        return list.failure();
    }
    return list.value().appendRowsTo(table);
}

}  // namespace varnel::test
