#pragma once

#include <ostream>
#include <string_view>

#include "cli/listing.h"
#include "table/comet_table.h"

namespace varnel {

enum class ListFormat { table, tsv, csv, json };

// One line per comet (one object for json); names without their NUL fill and
// surrounding spaces, cells exactly as the table holds them. Stops early once `out`
// has failed; the caller tells of it.
void printComets(const CometTable& table, ListFormat format, std::ostream& out);

// The same for any listing: in json its number columns are numbers, null when empty.
void printListing(const Listing& listing, ListFormat format, std::ostream& out);

}  // namespace varnel
