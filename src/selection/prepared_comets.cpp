#include "selection/prepared_comets.h"

#include "selection/row_chunks.h"

namespace varnel {

namespace {
// Below this many rows a thread costs more than it saves.
constexpr std::size_t rowsPerThread = 4096;
constexpr CellSet everyCell = orbitCells | brightnessCells;
}  // namespace

PreparedComet prepareComet(const CellTexts& cells) {
    PreparedComet comet;
    comet.numbers = rowNumbers(cells, everyCell);
    if ((comet.numbers.unusable & orbitCells).empty()) {
        comet.orbit = Orbit::fromElements(comet.numbers.orbit);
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
        comets_.resize(rows);
        const auto firstNew = table.begin() + static_cast<std::ptrdiff_t>(known);
        forEachChunk(rows - known, threads_, rowsPerThread,
                     [this, known, firstNew](std::size_t first, std::size_t last) {
                         auto row = firstNew + static_cast<std::ptrdiff_t>(first);
                         for (std::size_t i = first; i < last; ++i, ++row) {
                             comets_[known + i] = prepareComet(cellTextsOf(*row));
                         }
                     });
    }
    return comets_;
}

}  // namespace varnel
