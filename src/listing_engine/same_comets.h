// The comets of the file named by --same-comets-as, held as their designations alone,
// read as the file streams by.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "base/failure.h"
#include "cometfile/comet_reader.h"
#include "files/input_chunks.h"
#include "selection/designation.h"

namespace varnel {

// The designations of the comets of `input` (its names alone, which are all that tells
// one comet from another), how many comets it held, and for a comet file what it held
// of what it announced.
struct SameComets {
    std::shared_ptr<DesignationSet> designations;
    std::uint64_t count = 0;
    std::optional<LoadReport> report;  // a comet file's only
};

// Reads `input`, a comet file or an element list as its first piece tells.
Result<SameComets> readSameComets(InputChunks& input);

}  // namespace varnel
