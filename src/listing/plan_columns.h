// The columns of a plan (varnel-comets plan): one row for each comet and night with a
// detectable minute, its window and its figures at the best minute.
#pragma once

#include <string_view>
#include <vector>

#include "listing/listing.h"
#include "observing/detectable_nights.h"

namespace varnel {

// "Night", "Name", "From", "Until", "Detectable minutes", "Best time", "Altitude",
// "Azimuth", "Seen magnitude", "Sky brightness", "Limiting magnitude", "Margin", "Moon
// illuminated", "Moon distance": the night as YYYY-MM-DD, the times YYYY-MM-DDTHH:MMZ (UT),
// the figures at the best time.
std::vector<ListingColumn> planColumns();
// The row of `window`, for the comet named `name` (as shownName gives it).
void fillPlanRow(std::vector<ListingCell>& row, std::string_view name,
                 const DetectableWindow& window);

}  // namespace varnel
