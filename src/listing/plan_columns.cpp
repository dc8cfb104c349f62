// A plan's row of cells from a comet's detectable window.
#include "listing/plan_columns.h"

#include "listing/time_texts.h"
#include "table/columns.h"
#include "table/headings.h"

namespace varnel {

// The order here is a contract with fillPlanRow, which fills cells by index: a column added,
// dropped or moved here needs the same change there, its row size of 14 included.
std::vector<ListingColumn> planColumns() {
    // `moments` marks the columns that hold a moment of UT; Night is a bare date and goes without
    // it.
    const auto column = [](std::string_view heading, ColumnKind kind, bool moments = false) {
        return ListingColumn{std::string(heading), kind, false, moments};
    };
    // The lambda doesn't hide the `column` in `column::name`, since lookup before `::` passes over
    // variables.
    return {column(heading::night, ColumnKind::text),
            column(columnHeadings[column::name], ColumnKind::text),
            column(heading::from, ColumnKind::text, true),
            column(heading::until, ColumnKind::text, true),
            column(heading::detectableMinutes, ColumnKind::minutes),
            column(heading::bestTime, ColumnKind::text, true),
            column(heading::altitude, ColumnKind::skyAngle),
            column(heading::azimuth, ColumnKind::azimuth),
            column(heading::seenMagnitude, ColumnKind::seenMagnitude),
            column(heading::skyBrightness, ColumnKind::seenMagnitude),
            column(heading::limitingMagnitude, ColumnKind::seenMagnitude),
            column(heading::margin, ColumnKind::seenMagnitude),
            column(heading::moonIlluminated, ColumnKind::fraction),
            column(heading::moonDistance, ColumnKind::skyAngle)};
}

void fillPlanRow(std::vector<ListingCell>& row, std::string_view name, const DetectableWindow& w) {
    row.resize(14);
    // A reused row keeps its cells through resize, so numbers left in the text cells 0 to 3 and 5
    // must be cleared; the others are overwritten below.
    for (ListingCell& cell : row) {
        cell.number.reset();
    }
    row[0].text = dateText(dateOf(w.night));
    row[1].text.assign(name);
    // localMomentText accepts this form: at an offset of 3600 seconds, 2026-12-19T21:07Z becomes
    // 2026-12-19T22:07+01:00.
    row[2].text = minuteText(w.from);
    row[3].text = minuteText(w.until);
    row[4].number = w.minutes;
    row[5].text = minuteText(w.best);
    row[6].number = w.altitude;
    row[7].number = w.azimuth;
    row[8].number = w.seenMagnitude;
    row[9].number = w.skyBrightness;
    row[10].number = w.limitingMagnitude;
    row[11].number = w.margin;
    row[12].number = w.moonIlluminated;
    row[13].number = w.moonDistance;
}

}  // namespace varnel
