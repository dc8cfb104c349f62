// The listing of comets read whole into a table, for what needs every comet at once:
// judging from a place, whose --brightest ranks every comet before choosing, and sorting
// by a column that only such a listing has.
#pragma once

#include <string>
#include <vector>

#include "listing/listing.h"
#include "listing_engine/streamed_choice.h"
#include "table/comet_table.h"

namespace varnel {

// The comets of `table` that meet `criteria` (all of them without any), with the
// ephemeris columns when `ephemeris` (and, from a place, where they stand) and the
// columns of --observe when `observe`; the observing criteria and the columns are
// worked out on every core. `notes` is what the choice tells, as choiceNotes.
struct WholeListing {
    Listing listing;
    std::vector<std::string> notes;
};
WholeListing wholeListing(const CometTable& table, const CometCriteria& criteria, bool ephemeris,
                          bool observe);

}  // namespace varnel
