// ListingPrinter and printListing: a listing written as tsv, csv, json or an aligned table.
#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "listing/listing.h"
#include "listing/time_texts.h"

namespace varnel {

enum class ListFormat { table, tsv, csv, json };

// The format named "table", "tsv", "csv" or "json"; nothing for another name.
std::optional<ListFormat> listFormatNamed(std::string_view name);

// Prints a listing row by row, as its comets are read: one line per comet (one object
// for json). In tsv a tab, CR, LF or backslash in a text is escaped; in the table
// control characters are shown visibly and numbers rounded for reading; in json
// number columns are numbers, null when empty, and texts carry control and
// bidirectional characters as \u escapes. `toTerminal`, for a listing that a person
// reads on a terminal, shows in tsv and csv too what visibleText writes out, so that no
// text can act on the terminal; into a file or a pipe tsv and csv stay exact. What it prints
// goes through one buffer, handed to `out` a mebibyte at a time, and rows formatted by
// threads (printFormatted) go straight to `out` when they come 32 KiB or more at once;
// once `out` has failed nothing more is handed over, and the caller tells of it. The table aligns
// its columns, so it must see every row (measure) before it prints the first.
class ListingPrinter {
  public:
    ListingPrinter(std::vector<ListingColumn> columns, ListFormat format, std::ostream& out,
                   bool toTerminal = false);
    ListingPrinter(const ListingPrinter&) = delete;
    ListingPrinter& operator=(const ListingPrinter&) = delete;

    bool needsMeasuring() const { return format_ == ListFormat::table; }
    void measure(const std::vector<ListingCell>& row);

    // Prints only the columns headed `headings` (ignoring case), in that order; the rows
    // handed in keep all of theirs. Before the first row is measured or printed. The first
    // heading that is none of the columns, if one is not.
    std::optional<std::string> choose(const std::vector<std::string>& headings);
    const std::vector<ListingColumn>& columns() const { return columns_; }
    // A line the table shows above its heading, such as the place it was seen from;
    // the other formats, read by programs, have none.
    void setTitle(std::string title) { title_ = std::move(title); }
    // Shows the moments of the columns of moments in the time of `clock`, with its offset
    // (localMomentText), in every format. Before the first row is measured or printed.
    void showLocalTime(ClockOffset clock) { clock_ = std::move(clock); }
    // The heading, then the rows, then the end, which also empties the buffer.
    void begin();
    void print(const std::vector<ListingCell>& row);
    void end();

    // The same in parts that several threads may do at once, each with its own
    // `widths` and `scratch`: a row measured, a row written to `into` (`first` for the
    // listing's first row), and then, in order, what they made.
    void measureInto(const std::vector<ListingCell>& row, std::vector<std::size_t>& widths,
                     std::vector<std::string>& scratch) const;
    void takeWidths(const std::vector<std::size_t>& widths);
    void formatRow(const std::vector<ListingCell>& row, bool first, std::string& into,
                   std::vector<std::string>& scratch) const;
    void printFormatted(std::string_view rows, std::size_t count);
    // Rows formatted as not the first made to begin the listing, for a thread that could
    // not know that no row came before its own.
    void makeFirst(std::string& rows) const;
    std::size_t printedRows() const { return printed_; }
    // Whether the stream has failed, so that nothing more is worth printing.
    bool failed() const { return !out_; }

  private:
    static constexpr std::size_t bufferSize = 1024 * 1024;
    static constexpr std::size_t directRows = 32 * 1024;

    // A line of the table: field(i) is the text of column i as the table shows it.
    template <typename Field>
    void printAligned(Field&& field, std::string& into) const;
    // A row of tsv or csv into a file or a pipe.
    void writeSeparated(const std::vector<ListingCell>& row, std::string& into) const;
    void spill();

    // The cells of `row` that are printed, in their order, its moments in local time if
    // so shown.
    const std::vector<ListingCell>& picked(const std::vector<ListingCell>& row) const;

    std::vector<ListingColumn> columns_;
    std::vector<std::size_t> chosen_;  // the columns printed, of the rows'; empty: all
    ListFormat format_;
    std::string title_;
    ClockOffset clock_;
    bool toTerminal_;
    std::ostream& out_;
    std::string buffer_;
    std::vector<std::size_t> widths_;
    std::vector<std::string> fields_;
    std::size_t printed_ = 0;
};

// `rows`, every one, through `printer`: measured first where it aligns its columns, then
// printed between its begin and end. Stops printing once the stream has failed.
void printRows(ListingPrinter& printer, const std::vector<std::vector<ListingCell>>& rows);

// Every row of a listing, in order. Stops early once `out` has failed.
void printListing(const Listing& listing, ListFormat format, std::ostream& out,
                  bool toTerminal = false, std::string title = {});

}  // namespace varnel
