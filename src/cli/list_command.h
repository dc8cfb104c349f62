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

// --columns NAME,NAME,... (its value, if given) given to `printer`: the usage error of a
// heading that names none of its columns, or nothing.
std::string chooseColumns(const std::optional<std::string>& value, ListingPrinter& printer);

}  // namespace varnel
