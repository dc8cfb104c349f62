// Counts with their words: "1 comet", "3 comets".
#include "text/plural.h"

namespace varnel {

std::string counted(std::int64_t n, const char* one, const char* many) {
    return std::to_string(n) + ' ' + plural(n, one, many);
}

}  // namespace varnel
