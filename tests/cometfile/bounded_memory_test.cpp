// Its own test program: it replaces the global operator new to count what the reader
// asks for, which must not grow with the record count a file announces.

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <new>

#include "cometfile/comet_reader.h"
#include "cometfile/comet_writer.h"
#include "support/fixtures.h"

namespace {

struct Allocations {
    bool counting = false;
    std::size_t calls = 0;
    std::size_t bytes = 0;
    std::size_t largest = 0;
};

Allocations allocations;

}  // namespace

void* operator new(std::size_t size) {
    if (allocations.counting) {
        ++allocations.calls;
        allocations.bytes += size;
        allocations.largest = std::max(allocations.largest, size);
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace varnel;

namespace {

std::string countBytes(std::int32_t n) {
    std::string b(headerSize, '\0');
    putInt32(reinterpret_cast<std::uint8_t*>(b.data()), n);
    return b;
}

// The records of a program-written file of `n` comets, without its header.
std::string records(std::int32_t n) {
    CometTable table;
    for (std::int32_t i = 0; i < n; ++i) {
        test::fillRow(table.Add(), "C/2023 A3",
                      {"2024", "9", "27.7", "1.0", "0.39", "139.1", "21.6", "308.5", "6", "4"},
                      true);
    }
    return encodeCometFile(table).bytes.substr(headerSize);
}

Allocations whileLoading(const std::string& fileBytes) {
    CometTable table;
    allocations = {};
    allocations.counting = true;
    // Only the memory counts here; most of these files are short of their count.
    static_cast<void>(loadCometFile(fileBytes, table));
    allocations.counting = false;
    return allocations;
}

}  // namespace

TEST(BoundedMemory, AHugeCountAllocatesOnlyForTheRecordsThereAre) {
    constexpr std::int32_t huge = std::numeric_limits<std::int32_t>::max();
    for (std::int32_t held : {0, 1, 3}) {
        for (std::size_t partial : {std::size_t{0}, std::size_t{109}}) {
            const std::string body = records(held) + std::string(partial, 'x');
            const Allocations honest = whileLoading(countBytes(held) + body);
            const Allocations announced = whileLoading(countBytes(huge) + body);
            EXPECT_EQ(announced.calls, honest.calls) << held << " records, " << partial;
            EXPECT_EQ(announced.bytes, honest.bytes) << held << " records, " << partial;
        }
    }
    // The counter does count: three rows of text need memory, and not much of it.
    const Allocations three = whileLoading(countBytes(huge) + records(3));
    EXPECT_GT(three.calls, 0u);
    EXPECT_LT(three.largest, 4096u);
    EXPECT_LT(three.bytes, 16u * 1024u);
}
