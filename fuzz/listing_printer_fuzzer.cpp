// The listing printer over rows of any texts and extreme numbers (the largest doubles,
// subnormals, NaN, infinities, the edges of the fixed forms and of the angles), in each
// format, into a pipe and onto a terminal. Every output shown on a terminal, every
// table and every json is text that cannot act on a terminal; every json is JSON and
// gives back the texts and numbers of the rows; tsv and csv into a pipe give them back
// exactly; a number cell is empty (null) exactly when its value is not finite.
//
// Input: one byte of mode (format, terminal), then rows: for each of the two text
// columns a length byte and that many bytes, for each of the six number columns a byte
// that picks a value from the table below, an empty cell, or the next 8 bytes as a double.

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "json_checker.h"
#include "listing/listing.h"
#include "listing/listing_printer.h"
#include "numbers/number_text.h"

namespace {

using namespace varnel;
using varnel::fuzz::decodeUtf8;

constexpr std::size_t textColumns = 2;
constexpr std::size_t mostRows = 32;

const double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();
const double largest = std::numeric_limits<double>::max();
const double tiniest = std::numeric_limits<double>::denorm_min();
const double picked[] = {0.0,
                         -0.0,
                         1e308,
                         -1e308,
                         largest,
                         -largest,
                         std::numeric_limits<double>::min(),
                         tiniest,
                         -tiniest,
                         2.2250738585072009e-308,  // the largest subnormal
                         nan,
                         -nan,
                         inf,
                         -inf,
                         1e15,
                         std::nextafter(1e15, 0.0),
                         -std::nextafter(1e15, 0.0),
                         9999999999.5,
                         359.9999995,
                         std::nextafter(359.9999995, 0.0),
                         360.0,
                         std::nextafter(360.0, 0.0),
                         -1e-17,
                         90.0,
                         90.0000001,
                         -90.0,
                         0.0000005,
                         12.3456785,
                         1e99,
                         -1e99,
                         9.2233720368547758e18,  // beyond a long long
                         1e-310};
constexpr std::size_t pickedCount = sizeof picked / sizeof picked[0];

class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::string bytes(std::size_t n) {
        n = std::min(n, size_ - std::min(at_, size_));
        std::string s(reinterpret_cast<const char*>(data_ + at_), n);
        at_ += n;
        return s;
    }
    double number() {
        std::string raw = bytes(8);
        raw.resize(8, '\0');
        double value = 0;
        std::memcpy(&value, raw.data(), 8);
        return value;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

std::vector<ListingColumn> columnsUsed() {
    const std::vector<ListingColumn> all = cometColumns(true);
    std::vector<ListingColumn> used = {all[0], all[9]};  // Name and Magnitude, as texts
    used.insert(used.end(), all.end() - 6, all.end());
    return used;
}

Listing listingOf(Input& in, const std::vector<ListingColumn>& columns) {
    Listing listing;
    listing.columns = columns;
    while (!in.empty() && listing.rows.size() < mostRows) {
        std::vector<ListingCell> row(columns.size());
        for (std::size_t i = 0; i < textColumns; ++i) {
            row[i].text = in.bytes(in.byte() % 64U);
        }
        for (std::size_t i = textColumns; i < columns.size(); ++i) {
            const std::uint8_t pick = in.byte();
            if (pick & 0x80U) {
                row[i].number = in.number();
            } else if ((pick & 0x40U) == 0) {
                row[i].number = picked[pick % pickedCount];
            }
        }
        listing.rows.push_back(std::move(row));
    }
    return listing;
}

// No character that a terminal acts on or that turns text round: well-formed UTF-8,
// line ends (and tabs, between tsv's fields) the only control characters.
bool isShownText(std::string_view out, bool tabs) {
    std::size_t pos = 0;
    while (pos < out.size()) {
        const long c = decodeUtf8(out, pos);
        const bool allowed = c == '\n' || (tabs && c == '\t');
        if (c < 0 || (c < 0x20 && !allowed) || (c >= 0x7F && c < 0xA0) ||
            (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069)) {
            return false;
        }
    }
    return true;
}

// The text as json carries it: each byte that starts no UTF-8 sequence as U+FFFD.
std::string wellFormed(std::string_view text) {
    std::string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        const long c = decodeUtf8(text, pos);
        out += c < 0 ? std::string_view("\xEF\xBF\xBD") : text.substr(start, pos - start);
    }
    return out;
}

// A number as tsv, csv and json write it reads back to the value it was made from: to
// ten significant digits (distances), to its last decimal (the others), and exactly in
// exponent form, from 10^15 on.
bool readsBackAs(std::string_view written, double value, ColumnKind kind) {
    double read = 0;
    const auto r = std::from_chars(written.data(), written.data() + written.size(), read);
    if (r.ec != std::errc{} || r.ptr != written.data() + written.size()) {
        return false;
    }
    const double size = std::fabs(value);
    if (size >= 1e15) {
        return read == value;
    }
    const double error = std::fabs(read - value);
    const double lastBit = size * 2.3e-16;
    switch (kind) {
        case ColumnKind::distance:
            return error <= size * 5.1e-10 + 1e-320;
        case ColumnKind::magnitude:
            return error <= 5e-4 + lastBit;
        case ColumnKind::rightAscension:
            if (value >= 359.9999995 && value < 360) {
                return read == 0;
            }
            return error <= 5e-7 + lastBit;
        default:
            return error <= 5e-7 + lastBit;
    }
}

// A number cell as tsv, csv or json gave it back ("" for an empty one).
void checkNumber(std::string_view written, const ListingCell& cell, ColumnKind kind) {
    const bool number = cell.number && std::isfinite(*cell.number);
    FUZZ_CHECK(written.empty() != number);
    if (number) {
        FUZZ_CHECK(readsBackAs(written, *cell.number, kind));
    }
}

// An element cell in json: the number its text reads as, to 15 significant digits, or
// null when it reads as none.
void checkJsonCellNumber(const fuzz::JsonValue& value, std::string_view text) {
    const Converted<double> number = parseReal(text);
    if (number.problem) {
        FUZZ_CHECK(value.kind == fuzz::JsonValue::Kind::null);
        return;
    }
    FUZZ_CHECK(value.kind == fuzz::JsonValue::Kind::number);
    double read = 0;
    const auto r = std::from_chars(value.text.data(), value.text.data() + value.text.size(), read);
    FUZZ_CHECK(r.ec == std::errc{} && r.ptr == value.text.data() + value.text.size());
    FUZZ_CHECK(std::fabs(read - number.value) <= std::fabs(number.value) * 6e-15 + 1e-320);
}

void checkJson(std::string_view out, const Listing& listing) {
    const std::optional<fuzz::JsonValue> document = fuzz::parseJson(out);
    FUZZ_CHECK(document.has_value());
    FUZZ_CHECK(document->kind == fuzz::JsonValue::Kind::array);
    FUZZ_CHECK(document->items.size() == listing.rows.size());
    for (std::size_t r = 0; r < listing.rows.size(); ++r) {
        const fuzz::JsonValue& object = document->items[r];
        FUZZ_CHECK(object.kind == fuzz::JsonValue::Kind::object);
        FUZZ_CHECK(object.keys.size() == listing.columns.size());
        for (std::size_t i = 0; i < listing.columns.size(); ++i) {
            const ListingColumn& column = listing.columns[i];
            const fuzz::JsonValue& value = object.items[i];
            const ListingCell& cell = listing.rows[r][i];
            FUZZ_CHECK(object.keys[i] == column.heading);
            if (column.numbersInJson) {
                checkJsonCellNumber(value, cell.text);
            } else if (column.kind == ColumnKind::text) {
                FUZZ_CHECK(value.kind == fuzz::JsonValue::Kind::string);
                FUZZ_CHECK(value.text == wellFormed(cell.text));
            } else {
                FUZZ_CHECK(value.kind == fuzz::JsonValue::Kind::number ||
                           value.kind == fuzz::JsonValue::Kind::null);
                checkNumber(value.text, cell, column.kind);
            }
        }
    }
}

std::vector<std::string> linesOf(std::string_view out) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = out.find('\n', start)) != std::string_view::npos;
         start = end + 1) {
        lines.emplace_back(out.substr(start, end - start));
    }
    FUZZ_CHECK(start == out.size());  // every line ends
    return lines;
}

std::string tsvUnescaped(std::string_view field) {
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            text += field[i];
            continue;
        }
        FUZZ_CHECK(i + 1 < field.size());
        const char c = field[++i];
        FUZZ_CHECK(c == 't' || c == 'r' || c == 'n' || c == '\\');
        text += c == 't' ? '\t' : c == 'r' ? '\r' : c == 'n' ? '\n' : '\\';
    }
    return text;
}

void checkTsv(std::string_view out, const Listing& listing) {
    const std::vector<std::string> lines = linesOf(out);
    FUZZ_CHECK(lines.size() == listing.rows.size() + 1);
    for (std::size_t r = 0; r < listing.rows.size(); ++r) {
        std::vector<std::string> fields;
        std::size_t start = 0;
        const std::string& line = lines[r + 1];
        for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos;
             start = tab + 1) {
            fields.push_back(line.substr(start, tab - start));
        }
        fields.push_back(line.substr(start));
        FUZZ_CHECK(fields.size() == listing.columns.size());
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (listing.columns[i].kind == ColumnKind::text) {
                FUZZ_CHECK(tsvUnescaped(fields[i]) == listing.rows[r][i].text);
            } else {
                checkNumber(fields[i], listing.rows[r][i], listing.columns[i].kind);
            }
        }
    }
}

// Records of comma-separated fields, quoted where they hold a comma, a quote or a line end.
std::vector<std::vector<std::string>> csvRecords(std::string_view out) {
    std::vector<std::vector<std::string>> records(1, std::vector<std::string>(1));
    std::size_t i = 0;
    while (i < out.size()) {
        std::string& field = records.back().back();
        if (out[i] == '"' && field.empty()) {
            for (++i;; ++i) {
                FUZZ_CHECK(i < out.size());
                if (out[i] == '"') {
                    if (i + 1 < out.size() && out[i + 1] == '"') {
                        field += '"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += out[i];
            }
            FUZZ_CHECK(i < out.size() && (out[i] == ',' || out[i] == '\n'));
            continue;
        }
        if (out[i] == ',') {
            records.back().emplace_back();
        } else if (out[i] == '\n') {
            records.emplace_back(1);
        } else {
            FUZZ_CHECK(out[i] != '"' && out[i] != '\r');
            field += out[i];
        }
        ++i;
    }
    FUZZ_CHECK(records.back().size() == 1 && records.back()[0].empty());
    records.pop_back();
    return records;
}

void checkCsv(std::string_view out, const Listing& listing) {
    const auto records = csvRecords(out);
    FUZZ_CHECK(records.size() == listing.rows.size() + 1);
    for (std::size_t r = 0; r < listing.rows.size(); ++r) {
        const std::vector<std::string>& fields = records[r + 1];
        FUZZ_CHECK(fields.size() == listing.columns.size());
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (listing.columns[i].kind == ColumnKind::text) {
                FUZZ_CHECK(fields[i] == listing.rows[r][i].text);
            } else {
                checkNumber(fields[i], listing.rows[r][i], listing.columns[i].kind);
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<ListingColumn> columns = columnsUsed();
    Input in(data, size);
    const std::uint8_t mode = in.byte();
    const auto format = static_cast<ListFormat>(mode & 3U);
    const bool toTerminal = (mode & 4U) != 0;
    const Listing listing = listingOf(in, columns);

    std::ostringstream stream;
    printListing(listing, format, stream, toTerminal);
    const std::string out = stream.str();

    if (toTerminal || format == ListFormat::table || format == ListFormat::json) {
        FUZZ_CHECK(isShownText(out, format == ListFormat::tsv));
    }
    switch (format) {
        case ListFormat::json:
            checkJson(out, listing);
            break;
        case ListFormat::table:
            // Every text is one line, written out where it would act on the terminal.
            FUZZ_CHECK(linesOf(out).size() == listing.rows.size() + 1);
            break;
        case ListFormat::tsv:
        case ListFormat::csv:
            if (toTerminal) {
                FUZZ_CHECK(linesOf(out).size() == listing.rows.size() + 1);
            } else if (format == ListFormat::tsv) {
                checkTsv(out, listing);
            } else {
                checkCsv(out, listing);
            }
            break;
    }
    return 0;
}
