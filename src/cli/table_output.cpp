/*
 * Writes a listing as an aligned table, tab-separated lines, CSV or JSON. All four make their rows
 * with fieldsOf, which takes one function that writes a cell and another that escapes text for the
 * format. The table rounds its numbers for reading and the others keep more digits. The table also
 * builds all its rows before printing, since a column's width depends on every cell in it; the
 * others build and write one row at a time.
 */
#include "cli/table_output.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "text/utf8.h"
#include "text/visible_text.h"

namespace varnel {

namespace {

// A number written with `digits` after the point (`fixed`) or with `digits`
// significant digits, locale-free.
std::string numberText(double value, std::chars_format format, int digits) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, digits);
    // to_chars writes no terminating NUL, so the end comes from the pointer it returns.
    return std::string(buffer, result.ptr);
}

// "10 34 13.7": hours, minutes and seconds to a tenth.
std::string hoursMinutesSeconds(double degrees) {
    // Fifteen degrees make an hour, and an hour has 36000 tenths of a second. Rounding to whole
    // tenths before splitting lets a carry reach the minutes and hours, so no field shows 60.
    // 158.5571 degrees gives 380537 tenths, which splits into 10 h, 34 min, 13 s and 7 tenths. The
    // remainder by 864000, the tenths in a day, turns a value rounded up to 24 hours into 00 00
    // 00.0.
    const auto tenths = static_cast<long long>(std::llround(degrees / 15 * 36000)) % 864000;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02lld %02lld %02lld.%lld", tenths / 36000,
                  tenths / 600 % 60, tenths / 10 % 60, tenths % 10);
    return buffer;
}

// "+19 09 31": degrees, arcminutes and arcseconds.
std::string degreesMinutesSeconds(double degrees) {
    // The size is rounded and split without its sign, which is taken from the input instead: -0.5
    // becomes 1800 seconds and prints as -00 30 00, though its degrees field is zero.
    const auto seconds = std::llround(std::fabs(degrees) * 3600);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%c%02lld %02lld %02lld", degrees < 0 ? '-' : '+',
                  seconds / 3600, seconds / 60 % 60, seconds % 60);
    return buffer;
}

// A cell as the aligned table shows it: rounded for reading.
std::string tableText(const ListingCell& cell, ColumnKind kind) {
    if (kind == ColumnKind::text) {
        return visibleText(cell.text);
    }
    if (!cell.number) {
        return {};
    }
    const double v = *cell.number;
    switch (kind) {
        case ColumnKind::distance:
            return numberText(v, std::chars_format::fixed, 4);
        case ColumnKind::elongation:
            return numberText(v, std::chars_format::fixed, 1);
        case ColumnKind::rightAscension:
            return hoursMinutesSeconds(v);
        case ColumnKind::declination:
            return degreesMinutesSeconds(v);
        // A magnitude leaves the switch for the one-decimal return below it; text has returned
        // earlier.
        case ColumnKind::magnitude:
        case ColumnKind::text:
            break;
    }
    return numberText(v, std::chars_format::fixed, 1);
}

// A cell as tsv, csv and json carry it: distances to ten significant digits, angles to
// six decimals, magnitudes to three.
std::string exactText(const ListingCell& cell, ColumnKind kind) {
    if (kind == ColumnKind::text) {
        // Left unescaped, as fieldsOf applies the escaping of the format afterwards.
        return cell.text;
    }
    if (!cell.number) {
        return {};
    }
    switch (kind) {
        case ColumnKind::distance:
            // The general format drops trailing zeros, so 1.5 stays 1.5, while the fixed format
            // below writes a magnitude of 8 as 8.000.
            return numberText(*cell.number, std::chars_format::general, 10);
        case ColumnKind::magnitude:
            return numberText(*cell.number, std::chars_format::fixed, 3);
        default:
            // Right ascension and declination stay decimal degrees here, not split into hours or
            // arcminutes as in the table.
            return numberText(*cell.number, std::chars_format::fixed, 6);
    }
}

using Fields = std::vector<std::string>;

// Writes the fields as they are, so a separator or line break inside one must be escaped or quoted
// before the call.
void printSeparated(const Fields& fields, char separator, std::ostream& out) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            out << separator;
        }
        out << fields[i];
    }
    out << '\n';
}

Fields headingsOf(const Listing& listing) {
    Fields h;
    for (const ListingColumn& c : listing.columns) {
        h.push_back(c.heading);
    }
    return h;
}

// The fields of one row, each made by `text` and, for a text column, passed through
// `shown`.
template <typename Text, typename Shown>
Fields fieldsOf(const Listing& listing, const std::vector<ListingCell>& row, Text text,
                Shown shown) {
    Fields fields;
    fields.reserve(row.size());
    // Cells and columns are matched by index. A row needs one cell for each column, because the
    // callers that walk the headings read the result at the same indexes.
    for (std::size_t i = 0; i < row.size(); ++i) {
        const ColumnKind kind = listing.columns[i].kind;
        // Numbers need no escaping or quoting.
        fields.push_back(kind == ColumnKind::text ? shown(text(row[i], kind)) : text(row[i], kind));
    }
    return fields;
}

// For the table and JSON, whose cell functions have already made the text fit for output.
std::string asIs(std::string s) {
    return s;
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
            // Without this case, a backslash followed by the letter t in a name would read back as
            // a tab.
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
    // Only a field with a comma, a quote or a line break is quoted, and quotes inside it are
    // doubled: a"b becomes "a""b".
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
        // Plain char may be signed; without the cast, the bytes of a UTF-8 letter could be
        // negative and be taken for control characters.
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

// Counts characters, not bytes, so that accented letters do not push a column out of line. The
// offsets include one for the end of the text, hence the 1 taken off.
std::size_t widthOf(const std::string& s) {
    return characterOffsets(s).size() - 1;
}

void printAligned(const Listing& listing, std::ostream& out) {
    const Fields heading = headingsOf(listing);
    std::vector<Fields> rows;
    rows.reserve(listing.rows.size());
    for (const auto& row : listing.rows) {
        rows.push_back(fieldsOf(listing, row, tableText, asIs));
    }
    std::vector<std::size_t> width(heading.size());
    for (std::size_t i = 0; i < width.size(); ++i) {
        width[i] = widthOf(heading[i]);
        for (const auto& r : rows) {
            width[i] = std::max(width[i], widthOf(r[i]));
        }
    }
    auto print = [&](const Fields& r) {
        std::string line;
        for (std::size_t i = 0; i < r.size(); ++i) {
            // Numbers stand to the right of their column, texts to the left.
            const std::size_t pad = width[i] - widthOf(r[i]);
            // Headings go through this lambda too, so the heading of a number column stands to the
            // right like its numbers.
            const bool number =
                i < listing.columns.size() && listing.columns[i].kind != ColumnKind::text;
            if (number) {
                line.append(pad, ' ');
            }
            line += r[i];
            // Two spaces part the columns, and a text's own padding follows it: "1P" in a column
            // 10 wide is followed by 8 + 2 spaces, while a number has had its padding in front and
            // gets 2.
            if (i + 1 < r.size()) {
                line.append((number ? 0 : pad) + 2, ' ');
            }
        }
        // Empty cells at the end of a line leave no spaces behind.
        line.erase(line.find_last_not_of(' ') + 1);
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

}  // namespace

void printListing(const Listing& listing, ListFormat format, std::ostream& out) {
    switch (format) {
        case ListFormat::table:
            printAligned(listing, out);
            return;
        case ListFormat::tsv:
            // The heading line is printed even when the listing has no rows.
            printSeparated(headingsOf(listing), '\t', out);
            for (const auto& row : listing.rows) {
                if (!out) {
                    return;
                }
                printSeparated(fieldsOf(listing, row, exactText, tsvField), '\t', out);
            }
            return;
        case ListFormat::csv: {
            Fields heading = headingsOf(listing);
            for (auto& f : heading) {
                f = csvField(f);
            }
            printSeparated(heading, ',', out);
            for (const auto& row : listing.rows) {
                if (!out) {
                    return;
                }
                printSeparated(fieldsOf(listing, row, exactText, csvField), ',', out);
            }
            return;
        }
        case ListFormat::json: {
            // Texts as strings, numbers as numbers, an empty number as null.
            const auto jsonValue = [](const ListingCell& cell, ColumnKind kind) {
                if (kind == ColumnKind::text) {
                    return jsonString(cell.text);
                }
                // Numbers go out without quotes, and the null is chosen here because exactText
                // would give an empty string, which is not valid JSON.
                return cell.number ? exactText(cell, kind) : std::string("null");
            };
            const Fields heading = headingsOf(listing);
            out << "[";
            for (std::size_t n = 0; n < listing.rows.size() && out; ++n) {
                // The comma goes before each object but the first, so none is left hanging after
                // the last, which JSON forbids.
                out << (n == 0 ? "\n  {" : ",\n  {");
                const Fields values = fieldsOf(listing, listing.rows[n], jsonValue, asIs);
                for (std::size_t i = 0; i < heading.size(); ++i) {
                    out << (i == 0 ? "" : ", ") << jsonString(heading[i]) << ": " << values[i];
                }
                out << "}";
            }
            // An empty listing comes out as [] on one line; otherwise the closing bracket gets a
            // line of its own.
            out << (listing.rows.empty() ? "]\n" : "\n]\n");
            return;
        }
    }
}

void printComets(const CometTable& table, ListFormat format, std::ostream& out) {
    printListing(listingOf(table), format, out);
}

}  // namespace varnel
