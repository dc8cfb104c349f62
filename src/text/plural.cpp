#include "text/plural.h"

namespace varnel {

std::string counted(std::int64_t n, std::string_view one, std::string_view many) {
    std::string text = std::to_string(n);
    text += ' ';
    text += plural(n, one, many);
    return text;
}

}  // namespace varnel
