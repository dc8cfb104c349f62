#include "cli/table_output.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "cometfile/name_codec.h"
#include "table/columns.h"
#include "text/utf8.h"
#include "text/visible_text.h"

namespace varnel {

namespace {

constexpr int columnCount = static_cast<int>(column::count);

std::vector<std::array<std::string, columnCount>> rowsOf(const CometTable& table) {
    std::vector<std::array<std::string, columnCount>> rows;
    for (const CometRow& row : table) {
        std::array<std::string, columnCount>& r = rows.emplace_back();
        r[0] = std::string(trimSpaces(nameWithoutFill(row.Text())));
        for (int k = 1; k <= CometRow::cellCount; ++k) {
            r[static_cast<std::size_t>(k)] = row.SubItems(k);
        }
    }
    return rows;
}

void printSeparated(const std::array<std::string, columnCount>& fields, char separator,
                    std::ostream& out) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            out << separator;
        }
        out << fields[i];
    }
    out << '\n';
}

std::array<std::string, columnCount> headingRow() {
    std::array<std::string, columnCount> h;
    for (int k = 0; k < columnCount; ++k) {
        h[static_cast<std::size_t>(k)] = cellHeading(k);
    }
    return h;
}

// Tab, carriage return, line feed and the backslash itself written as \t, \r, \n and
// \\, so that each comet stays one line of tab-separated fields and reads back exactly.
std::string tsvField(const std::string& s) {
    if (s.find_first_of("\t\r\n\\") == std::string::npos) {
        return s;
    }
    std::string escaped;
    for (char c : s) {
        switch (c) {
            case '\t':
                escaped += "\\t";
                break;
            case '\r':
                escaped += "\\r";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\\':
                escaped += "\\\\";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::string csvField(const std::string& s) {
    if (s.find_first_of(",\"\r\n") == std::string::npos) {
        return s;
    }
    std::string q = "\"";
    for (char c : s) {
        q += c;
        if (c == '"') {
            q += '"';
        }
    }
    return q + "\"";
}

std::string jsonString(const std::string& s) {
    std::string j = "\"";
    for (char c : s) {
        const auto b = static_cast<std::uint8_t>(c);
        if (c == '"' || c == '\\') {
            j += '\\';
            j += c;
        } else if (b < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(b));
            j += escape;
        } else {
            j += c;
        }
    }
    return j + "\"";
}

std::size_t widthOf(const std::string& s) {
    return characterOffsets(s).size() - 1;
}

void printAligned(const std::vector<std::array<std::string, columnCount>>& rows,
                  std::ostream& out) {
    const auto heading = headingRow();
    std::array<std::size_t, columnCount> width{};
    for (std::size_t i = 0; i < width.size(); ++i) {
        width[i] = widthOf(heading[i]);
        for (const auto& r : rows) {
            width[i] = std::max(width[i], widthOf(r[i]));
        }
    }
    auto print = [&](const std::array<std::string, columnCount>& r) {
        std::string line;
        for (std::size_t i = 0; i < r.size(); ++i) {
            line += r[i];
            if (i + 1 < r.size()) {
                line.append(width[i] - widthOf(r[i]) + 2, ' ');
            }
        }
        out << line << '\n';
    };
    print(heading);
    for (const auto& r : rows) {
        if (!out) {
            return;
        }
        print(r);
    }
}

// The rows with `shown` applied to every field.
template <typename Shown>
std::vector<std::array<std::string, columnCount>> each(
    std::vector<std::array<std::string, columnCount>> rows, Shown shown) {
    for (auto& r : rows) {
        for (auto& field : r) {
            field = shown(field);
        }
    }
    return rows;
}

}  // namespace

void printComets(const CometTable& table, ListFormat format, std::ostream& out) {
    const auto rows = rowsOf(table);
    switch (format) {
        case ListFormat::table:
            printAligned(each(rows, visibleText), out);
            return;
        case ListFormat::tsv:
            printSeparated(headingRow(), '\t', out);
            for (const auto& r : each(rows, tsvField)) {
                if (!out) {
                    return;
                }
                printSeparated(r, '\t', out);
            }
            return;
        case ListFormat::csv: {
            auto quoteAll = [](std::array<std::string, columnCount> r) {
                for (auto& f : r) {
                    f = csvField(f);
                }
                return r;
            };
            printSeparated(quoteAll(headingRow()), ',', out);
            for (const auto& r : rows) {
                if (!out) {
                    return;
                }
                printSeparated(quoteAll(r), ',', out);
            }
            return;
        }
        case ListFormat::json: {
            const auto heading = headingRow();
            out << "[";
            for (std::size_t n = 0; n < rows.size() && out; ++n) {
                out << (n == 0 ? "\n  {" : ",\n  {");
                for (std::size_t i = 0; i < heading.size(); ++i) {
                    out << (i == 0 ? "" : ", ") << jsonString(heading[i]) << ": "
                        << jsonString(rows[n][i]);
                }
                out << "}";
            }
            out << (rows.empty() ? "]\n" : "\n]\n");
            return;
        }
    }
}

}  // namespace varnel
