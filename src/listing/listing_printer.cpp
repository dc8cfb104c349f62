// The printer of a listing in tsv, csv, json and the aligned table.
#include "listing/listing_printer.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "listing/listing_numbers.h"
#include "numbers/number_text.h"
#include "text/utf8.h"
#include "text/visible_text.h"

namespace varnel {

namespace {

constexpr std::string_view hexDigits = "0123456789abcdef";

// Printable ASCII shows as it is; anything else may need visibleText.
bool isPlain(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

// A cell as the aligned table shows it, rounded for reading: a view of its text, of
// `room` (cellNumberRoom characters) for a number, or of `spare` for a text written out.
std::string_view tableText(const ListingCell& cell, ColumnKind kind, char* room,
                           std::string& spare) {
    if (kind == ColumnKind::text) {
        if (isPlain(cell.text)) {
            return cell.text;
        }
        spare = visibleText(cell.text);
        return spare;
    }
    if (!cell.number) {
        return {};
    }
    return {room, writeCellNumber(room, *cell.number, kind, NumberReading::shown)};
}

// Whether a text needs escaping: plain loops, where find_first_of would look for each
// character of the text in the set with a search of its own.
bool needsTsvEscape(std::string_view s) {
    return std::any_of(s.begin(), s.end(),
                       [](char c) { return c == '\t' || c == '\r' || c == '\n' || c == '\\'; });
}

bool needsCsvQuotes(std::string_view s) {
    return std::any_of(s.begin(), s.end(),
                       [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; });
}

// At most how long a text becomes in tsv or csv, with its escapes or quotes.
std::size_t mostSeparated(std::string_view s) {
    return 2 * s.size() + 2;
}

// Tab, carriage return, line feed and the backslash itself written as \t, \r, \n and
// \\, so that each comet stays one line of tab-separated fields and reads back exactly.
// Written at `out`, which has room for mostSeparated(s).
char* writeTsv(char* out, std::string_view s) {
    if (!needsTsvEscape(s)) {
        return std::copy(s.begin(), s.end(), out);
    }
    for (char c : s) {
        const char escaped = c == '\t' ? 't' : c == '\r' ? 'r' : c == '\n' ? 'n' : c;
        if (escaped != c || c == '\\') {
            *out++ = '\\';
        }
        *out++ = escaped;
    }
    return out;
}

// The same in csv: quoted, with its quotes doubled, where it holds a comma, a quote or a
// line end.
char* writeCsv(char* out, std::string_view s) {
    if (!needsCsvQuotes(s)) {
        return std::copy(s.begin(), s.end(), out);
    }
    *out++ = '"';
    for (char c : s) {
        *out++ = c;
        if (c == '"') {
            *out++ = '"';
        }
    }
    *out++ = '"';
    return out;
}

void appendSeparated(std::string& out, std::string_view s, ListFormat format) {
    const std::size_t at = out.size();
    out.resize(at + mostSeparated(s));
    char* start = out.data() + at;
    const char* end = format == ListFormat::csv ? writeCsv(start, s) : writeTsv(start, s);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

void appendJsonEscape(std::string& out, char32_t c) {
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) {
        out += hexDigits[(c >> static_cast<unsigned>(shift)) & 0xFU];
    }
}

// A cell's text as the number it reads as, in the 15 significant digits that make every
// number of the program's texts, or null when it reads as none: "03" becomes 3 and
// "+1.5" 1.5, which are no JSON as they stand.
// A number read already (the cell's number) is not read again.
void appendJsonNumber(std::string& out, const ListingCell& cell) {
    const Converted<double> number =
        cell.number ? Converted<double>{*cell.number, std::nullopt} : parseReal(cell.text);
    if (number.problem) {
        out += "null";
        return;
    }
    const std::size_t at = out.size();
    out.resize(at + numberTextRoom);
    out.resize(at + writeRealText(number.value, out.data() + at));
}

// Control characters, DEL, those of U+0080 to U+009F and the bidirectional ones are
// written as \u escapes, which read back as the same text and cannot act on a terminal
// on the way. A byte that is no UTF-8 has no place in JSON and stands as U+FFFD.
void appendJson(std::string& out, std::string_view s) {
    out += '"';
    std::size_t pos = 0;
    while (pos < s.size()) {
        const char c = s[pos];
        const auto b = static_cast<std::uint8_t>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
            ++pos;
        } else if (b >= 0x20 && b < 0x7F) {
            out += c;
            ++pos;
        } else if (b < 0x80) {
            appendJsonEscape(out, b);
            ++pos;
        } else {
            const std::size_t start = pos;
            const char32_t cp = nextCodePoint(s, pos);
            const std::string_view bytes = s.substr(start, pos - start);
            if (cp == U'\uFFFD' && bytes != "\xEF\xBF\xBD") {
                out += "\\ufffd";
            } else if (actsOnText(cp)) {
                appendJsonEscape(out, cp);
            } else {
                out += bytes;
            }
        }
    }
    out += '"';
}

// A text as tsv or csv show it on a terminal: written out as visibleText does, after
// tsv's own escapes, so that a backslash of the text still reads as \\.
void appendForTerminal(std::string& out, std::string_view s, ListFormat format) {
    if (isPlain(s)) {
        appendSeparated(out, s, format);
        return;
    }
    if (format == ListFormat::csv) {
        appendSeparated(out, visibleText(s), format);
        return;
    }
    std::string escaped;
    appendSeparated(escaped, s, format);
    out += visibleText(escaped);
}

std::size_t widthOf(std::string_view s) {
    return isAscii(s) ? s.size() : characterOffsets(s).size() - 1;
}

}  // namespace

std::optional<ListFormat> listFormatNamed(std::string_view name) {
    const std::pair<std::string_view, ListFormat> formats[] = {{"table", ListFormat::table},
                                                               {"tsv", ListFormat::tsv},
                                                               {"csv", ListFormat::csv},
                                                               {"json", ListFormat::json}};
    for (const auto& [text, format] : formats) {
        if (name == text) {
            return format;
        }
    }
    return std::nullopt;
}

ListingPrinter::ListingPrinter(std::vector<ListingColumn> columns, ListFormat format,
                               std::ostream& out, bool toTerminal)
    : columns_(std::move(columns)),
      format_(format),
      toTerminal_(toTerminal),
      out_(out),
      widths_(columns_.size()),
      fields_(columns_.size()) {
    buffer_.reserve(bufferSize + 4096);
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        widths_[i] = widthOf(columns_[i].heading);
    }
}

std::optional<std::string> ListingPrinter::choose(const std::vector<std::string>& headings) {
    std::vector<std::size_t> chosen;
    std::vector<ListingColumn> columns;
    for (const std::string& heading : headings) {
        const auto column = columnHeaded(columns_, heading);
        if (!column) {
            return heading;
        }
        chosen.push_back(*column);
        columns.push_back(columns_[*column]);
    }
    chosen_ = std::move(chosen);
    columns_ = std::move(columns);
    widths_.assign(columns_.size(), 0);
    fields_.resize(columns_.size());
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        widths_[i] = widthOf(columns_[i].heading);
    }
    return std::nullopt;
}

const std::vector<ListingCell>& ListingPrinter::picked(const std::vector<ListingCell>& row) const {
    const bool local = clock_ && std::any_of(columns_.begin(), columns_.end(),
                                             [](const ListingColumn& c) { return c.moments; });
    if (chosen_.empty() && !local) {
        return row;
    }
    // One a thread, as rows are formatted on several at once.
    thread_local std::vector<ListingCell> cells;
    cells.resize(columns_.size());
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        cells[i] = row[chosen_.empty() ? i : chosen_[i]];
        if (local && columns_[i].moments && !cells[i].text.empty()) {
            cells[i].text = localMomentText(cells[i].text, clock_);
        }
    }
    return cells;
}

void ListingPrinter::measureInto(const std::vector<ListingCell>& allCells,
                                 std::vector<std::size_t>& widths,
                                 std::vector<std::string>& scratch) const {
    const std::vector<ListingCell>& row = picked(allCells);
    widths.resize(columns_.size());
    scratch.resize(1);
    char room[cellNumberRoom];
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        widths[i] =
            std::max(widths[i], widthOf(tableText(row[i], columns_[i].kind, room, scratch[0])));
    }
}

void ListingPrinter::takeWidths(const std::vector<std::size_t>& widths) {
    for (std::size_t i = 0; i < widths.size() && i < widths_.size(); ++i) {
        widths_[i] = std::max(widths_[i], widths[i]);
    }
}

void ListingPrinter::measure(const std::vector<ListingCell>& row) {
    measureInto(row, widths_, fields_);
}

template <typename Field>
void ListingPrinter::printAligned(Field&& field, std::string& into) const {
    const std::size_t lineStart = into.size();
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const std::string_view text = field(i);
        // Numbers stand to the right of their column, texts to the left; the cells of
        // the elements are numbers, as they are in json.
        const std::size_t pad = widths_[i] - widthOf(text);
        const bool number = columns_[i].kind != ColumnKind::text || columns_[i].numbersInJson;
        if (number) {
            into.append(pad, ' ');
        }
        into += text;
        if (i + 1 < columns_.size()) {
            into.append((number ? 0 : pad) + 2, ' ');
        }
    }
    // Empty cells at the end of a line leave no spaces behind.
    const std::size_t last = into.find_last_not_of(' ');
    into.resize(last == std::string::npos || last < lineStart ? lineStart : last + 1);
    into += '\n';
}

void ListingPrinter::begin() {
    switch (format_) {
        case ListFormat::table:
            if (!title_.empty()) {
                buffer_ += title_;
                buffer_ += '\n';
            }
            printAligned([this](std::size_t i) { return std::string_view(columns_[i].heading); },
                         buffer_);
            return;
        case ListFormat::tsv:
        case ListFormat::csv:
            for (std::size_t i = 0; i < columns_.size(); ++i) {
                if (i > 0) {
                    buffer_ += format_ == ListFormat::tsv ? '\t' : ',';
                }
                if (format_ == ListFormat::csv) {
                    appendSeparated(buffer_, columns_[i].heading, format_);
                } else {
                    buffer_ += columns_[i].heading;
                }
            }
            buffer_ += '\n';
            return;
        case ListFormat::json:
            buffer_ += '[';
            return;
    }
}

void ListingPrinter::formatRow(const std::vector<ListingCell>& allCells, bool first,
                               std::string& into, std::vector<std::string>& scratch) const {
    const std::vector<ListingCell>& row = picked(allCells);
    switch (format_) {
        case ListFormat::table: {
            // Each number is written in room of its own, and a text as it stands unless
            // it must be written out.
            char room[cellNumberRoom];
            scratch.resize(1);
            printAligned(
                [&](std::size_t i) {
                    return tableText(row[i], columns_[i].kind, room, scratch[0]);
                },
                into);
            return;
        }
        case ListFormat::tsv:
        case ListFormat::csv:
            if (!toTerminal_) {
                writeSeparated(row, into);
                return;
            }
            for (std::size_t i = 0; i < columns_.size(); ++i) {
                if (i > 0) {
                    into += format_ == ListFormat::tsv ? '\t' : ',';
                }
                // Numbers need no escaping or quoting.
                if (columns_[i].kind != ColumnKind::text) {
                    if (row[i].number) {
                        appendCellNumber(into, *row[i].number, columns_[i].kind,
                                         NumberReading::exact);
                    }
                } else {
                    appendForTerminal(into, row[i].text, format_);
                }
            }
            into += '\n';
            return;
        case ListFormat::json:
            // Texts as strings, numbers as numbers, and every empty cell (a text of
            // nothing, an empty number, a cell that reads as none) as null.
            into += first ? "\n  {" : ",\n  {";
            for (std::size_t i = 0; i < columns_.size(); ++i) {
                if (i > 0) {
                    into += ", ";
                }
                appendJson(into, columns_[i].heading);
                into += ": ";
                if (columns_[i].numbersInJson) {
                    appendJsonNumber(into, row[i]);
                } else if (columns_[i].kind == ColumnKind::text) {
                    if (row[i].text.empty()) {
                        into += "null";
                    } else {
                        appendJson(into, row[i].text);
                    }
                } else if (!row[i].number ||
                           !appendCellNumber(into, *row[i].number, columns_[i].kind,
                                             NumberReading::exact)) {
                    into += "null";
                }
            }
            into += '}';
            return;
    }
}

void ListingPrinter::writeSeparated(const std::vector<ListingCell>& row, std::string& into) const {
    // Room for the longest the row can become, taken at once, so that every field is
    // written in place; what is left over goes at the end.
    std::size_t most = columns_.size();  // the separators and the line end
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        most += columns_[i].kind == ColumnKind::text ? mostSeparated(row[i].text) : cellNumberRoom;
    }
    const std::size_t start = into.size();
    into.resize(start + most);
    char* out = into.data() + start;
    const char separator = format_ == ListFormat::tsv ? '\t' : ',';
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (i > 0) {
            *out++ = separator;
        }
        // Numbers need no escaping or quoting.
        if (columns_[i].kind != ColumnKind::text) {
            if (row[i].number) {
                out = writeCellNumber(out, *row[i].number, columns_[i].kind, NumberReading::exact);
            }
        } else {
            out = format_ == ListFormat::tsv ? writeTsv(out, row[i].text)
                                             : writeCsv(out, row[i].text);
        }
    }
    *out++ = '\n';
    into.resize(static_cast<std::size_t>(out - into.data()));
}

void ListingPrinter::print(const std::vector<ListingCell>& row) {
    formatRow(row, printed_ == 0, buffer_, fields_);
    ++printed_;
    if (buffer_.size() >= bufferSize) {
        spill();
    }
}

void ListingPrinter::makeFirst(std::string& rows) const {
    // Only json sets the first row apart, by the comma that every later one begins with.
    if (format_ == ListFormat::json && rows.starts_with(',')) {
        rows.erase(0, 1);
    }
}

void ListingPrinter::printFormatted(std::string_view rows, std::size_t count) {
    printed_ += count;
    // The rows of a thread's piece, made while the others waited, go out as they are
    // after what the buffer holds: copying them into it first would keep the others
    // waiting longer. Only small pieces are gathered, to keep writes large.
    if (rows.size() >= directRows) {
        spill();
        if (out_) {
            out_.write(rows.data(), static_cast<std::streamsize>(rows.size()));
        }
        return;
    }
    buffer_ += rows;
    if (buffer_.size() >= bufferSize) {
        spill();
    }
}

void ListingPrinter::end() {
    if (format_ == ListFormat::json) {
        buffer_ += printed_ == 0 ? "]\n" : "\n]\n";
    }
    spill();
    out_.flush();
}

void ListingPrinter::spill() {
    if (out_) {
        out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    }
    buffer_.clear();
}

void printListing(const Listing& listing, ListFormat format, std::ostream& out, bool toTerminal,
                  std::string title) {
    ListingPrinter printer(listing.columns, format, out, toTerminal);
    printer.setTitle(std::move(title));
    printRows(printer, listing.rows);
}

void printRows(ListingPrinter& printer, const std::vector<std::vector<ListingCell>>& rows) {
    if (printer.needsMeasuring()) {
        for (const auto& row : rows) {
            printer.measure(row);
        }
    }
    printer.begin();
    for (const auto& row : rows) {
        if (printer.failed()) {
            break;
        }
        printer.print(row);
    }
    printer.end();
}

}  // namespace varnel
