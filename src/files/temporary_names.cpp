// The random part of a temporary's name, from the system's source of randomness.
#include "files/temporary_names.h"

#include <random>

namespace varnel {

std::string randomSuffix() {
    static constexpr char letters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    std::string suffix(6, ' ');
    for (char& c : suffix) {
        c = letters[pick(device)];
    }
    return suffix;
}

}  // namespace varnel
