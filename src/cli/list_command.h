// varnel-comets list: the command that prints comets.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/command_io.h"
#include "listing/listing_printer.h"

namespace varnel {

// list, which prints comets; `args` begins with the command's name.
int runList(const std::vector<std::string>& args, const Io& io);

// How a listing's printer is set up from the command line: its title, --columns
// NAME,NAME,... (its value, if given) and --local-time.
struct PrinterSetUp {
    std::string title;  // above the table's heading: the place judged from
    std::optional<std::string> columns;
    bool localTime = false;

    // Given to `printer`: the usage error of a heading that names none of its columns,
    // or nothing.
    std::string apply(ListingPrinter& printer) const;
};

}  // namespace varnel
