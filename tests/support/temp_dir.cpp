/*
 * Gives tests a scratch folder and whole-file reads and writes. The constructor either makes a new
 * folder and keeps its path or throws; the destructor deletes the folder with whatever is left in
 * it. The two free functions take any path and open it in binary mode, so line ends are not
 * translated on Windows.
 */
#include "support/temp_dir.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <vector>

namespace varnel::test {

TempDir::TempDir() {
    // A name of its own under the temporary folder, made on every system alike; the
    // folder is its owner's alone.
    std::random_device device;
    std::uniform_int_distribution<unsigned> pick(0, 35);
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = "varnel-test-";
        for (int i = 0; i < 8; ++i) {
            const unsigned digit = pick(device);
            // Draws 0 to 9 become digits and 10 to 35 letters: 10 gives 'a', 35 gives 'z'.
            name += static_cast<char>(digit < 10 ? '0' + digit : 'a' + digit - 10);
        }
        std::error_code error;
        // False when the name is already taken, so an existing folder is never adopted; another
        // name is drawn, up to 100 times.
        if (std::filesystem::create_directory(base / name, error)) {
            path_ = base / name;
            std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace, error);
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
    // The overloads that take an error code report failure without throwing; an exception leaving
    // a destructor would end the test program.
    std::error_code ignored;
    // A test may have taken write permission away; give it back so removal works.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> TempDir::names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no specified order; sorting lets a test compare with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

// A file that cannot be opened reads as an empty string.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace varnel::test
