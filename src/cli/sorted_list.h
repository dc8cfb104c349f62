#pragma once

#include <string>
#include <string_view>

#include "cli/comet_choice.h"
#include "cli/command_io.h"
#include "listing/listing.h"
#include "listing/listing_printer.h"

namespace varnel {

struct SortedListRequest {
    std::string path;
    std::string kind;  // "comets", "elements", or empty to recognise the file
    ListFormat format = ListFormat::table;
    std::string sortHeading;
    bool ephemeris = false;
    bool reverse = false;
};

// list --sort: the comets of the file that meet the criteria, in the order of one of
// the listing's columns. The file is held in memory, and of each comet only its sort
// key and where it stands in the file; each row is made again when it is printed. When
// memory runs out, it says so and returns the exit status of a failure.
int listSorted(const SortedListRequest& request, const CommandCriteria& criteria, const Io& io);

// The usage error of a --sort HEADING that names no column of `listing`, the same
// sentence whether list sorts a held file or a listing it made whole.
std::string unknownSortHeading(const Listing& listing, std::string_view heading);

}  // namespace varnel
