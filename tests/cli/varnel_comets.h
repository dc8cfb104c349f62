#pragma once

#include <string>
#include <vector>

#include "support/run_process.h"

namespace varnel::test {

// Runs the built varnel-comets, its standard input read from `input`.
inline ProcessResult comets(const std::vector<std::string>& args,
                            const std::string& input = "/dev/null") {
    return runProcess(VARNEL_COMETS_BINARY, args, input);
}

inline ProcessResult comets(const std::vector<std::string>& args, const ProcessOptions& options) {
    return runProcess(VARNEL_COMETS_BINARY, args, options);
}

}  // namespace varnel::test
