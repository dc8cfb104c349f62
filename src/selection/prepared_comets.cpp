// Rows read into the numbers criteria compare and their orbits, new rows on several threads.
#include "selection/prepared_comets.h"

#include "parallel/fan_out.h"

namespace varnel {

namespace {
// Below this many rows a thread costs more than it saves.
constexpr std::size_t rowsPerThread = 4096;
constexpr CellSet everyCell = orbitCells | brightnessCells;
}  // namespace

PreparedComet comparedValues(const RowNumbers& numbers) {
    PreparedComet comet;
    comet.perihelionTime = numbers.orbit.perihelionTime;
    comet.perihelionDistance = numbers.orbit.perihelionDistance;
    comet.absoluteMagnitude = numbers.absoluteMagnitude;
    comet.slope = numbers.slope;
    comet.unusable = numbers.unusable;
    return comet;
}

PreparedComet prepareComet(const CometTexts& texts) {
    const RowNumbers numbers = rowNumbers(texts, everyCell);
    PreparedComet comet = comparedValues(numbers);
    // An unusable cell leaves no real value in the elements, so the orbit is made only when all of
    // its cells are usable.
    if ((numbers.unusable & orbitCells).empty()) {
        comet.orbit = Orbit::fromElements(numbers.orbit);
    }
    return comet;
}

const std::vector<PreparedComet>& PreparedTable::comets(const CometTable& table) {
    const auto rows = static_cast<std::size_t>(table.Count());
    if (comets_.size() > rows) {
        comets_.clear();  // rows went away without a word: nothing kept can be trusted
    }
    const std::size_t known = comets_.size();
    if (known < rows) {
        // The vector takes its full size before the work is shared out: each chunk then writes its
        // own elements and nothing moves under another thread. With 3 comets known and 5 rows, i
        // runs over 0 and 1 and fills places 3 and 4.
        comets_.resize(rows);
        const auto firstNew = table.begin() + static_cast<std::ptrdiff_t>(known);
        forEachChunk(rows - known, threads_, rowsPerThread,
                     [this, known, firstNew](std::size_t first, std::size_t last) {
                         auto row = firstNew + static_cast<std::ptrdiff_t>(first);
                         for (std::size_t i = first; i < last; ++i, ++row) {
                             comets_[known + i] = prepareComet(row->texts());
                         }
                     });
    }
    return comets_;
}

}  // namespace varnel
