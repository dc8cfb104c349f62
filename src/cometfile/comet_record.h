// The comet file's record: its layout as a table of fields, the record's values, and their bytes.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "table/columns.h"

namespace varnel {

// The comet file: a little-endian int32 record count, then that many records of
// 110 bytes back to back. No signature, no gaps, no trailer.
inline constexpr std::size_t headerSize = 4;
inline constexpr std::size_t recordSize = 110;
inline constexpr std::size_t nameSize = 21;

enum class FieldType { int32, float64, name, uint8 };

struct RecordField {
    const char* name;
    std::size_t offset;
    std::size_t width;
    FieldType type;
    int cell;  // the table column it comes from and goes to
};

// The cell of a field that no table column holds.
inline constexpr int noColumn = -1;

inline constexpr std::array<RecordField, 16> recordFields = {{
    {"leadTag", 0, 4, FieldType::int32, noColumn},
    {"name", 4, 21, FieldType::name, column::name},
    {"nameTail", 25, 1, FieldType::uint8, noColumn},
    {"fixedWord1", 26, 4, FieldType::int32, noColumn},
    {"fixedWord2", 30, 4, FieldType::int32, noColumn},
    {"periYear", 34, 4, FieldType::int32, column::year},
    {"periMonth", 38, 4, FieldType::int32, column::month},
    {"periDay", 42, 8, FieldType::float64, column::day},
    {"eccentricity", 50, 8, FieldType::float64, column::eccentricity},
    {"periDistance", 58, 8, FieldType::float64, column::perihelion},
    {"inclination", 66, 8, FieldType::float64, column::inclination},
    {"ascendingNode", 74, 8, FieldType::float64, column::longitude},
    {"argPerihelion", 82, 8, FieldType::float64, column::argPeri},
    {"midTag", 90, 4, FieldType::int32, noColumn},
    {"magnitude", 94, 8, FieldType::float64, column::magnitude},
    {"slopeScaled", 102, 8, FieldType::float64, column::slope},  // floor(2.5 * slope)
}};

constexpr bool fieldsAreContiguous() {
    std::size_t next = 0;
    for (const RecordField& f : recordFields) {
        if (f.offset != next) {
            return false;
        }
        next += f.width;
    }
    return next == recordSize;
}
static_assert(fieldsAreContiguous(), "record fields must tile the 110-byte record");

consteval std::size_t offsetOf(std::string_view field) {
    for (const RecordField& f : recordFields) {
        if (field == f.name) {
            return f.offset;
        }
    }
    throw "no such record field";
}

// The values every written record carries in its fixed fields.
inline constexpr std::int32_t leadTagValue = 1;
inline constexpr std::uint8_t nameTailValue = 0x0A;
inline constexpr std::int32_t fixedWord1Value = std::bit_cast<std::int32_t>(0xCFAC0356U);
inline constexpr std::int32_t fixedWord2Value = std::bit_cast<std::int32_t>(0xF6480357U);
inline constexpr std::int32_t midTagValue = 1;

using NameBytes = std::array<std::uint8_t, nameSize>;

// One record's fields, in file order.
struct RecordBuffer {
    std::int32_t leadTag = 0;
    NameBytes name{};
    std::uint8_t nameTail = 0;
    std::int32_t fixedWord1 = 0;
    std::int32_t fixedWord2 = 0;
    std::int32_t periYear = 0;
    std::int32_t periMonth = 0;
    double periDay = 0;
    double eccentricity = 0;
    double periDistance = 0;
    double inclination = 0;
    double ascendingNode = 0;
    double argPerihelion = 0;
    std::int32_t midTag = 0;
    double magnitude = 0;
    double slopeScaled = 0;

    friend bool operator==(const RecordBuffer&, const RecordBuffer&) = default;
};

// The record written to out[0] to out[recordSize - 1], where it goes.
void putRecord(const RecordBuffer& record, std::uint8_t* out);
// A record that holds the values every written record carries in its fixed fields, and
// nothing else yet.
RecordBuffer recordWithFixedFields();
// `bytes` holds at least recordSize bytes.
RecordBuffer decodeRecord(std::string_view bytes);

template <typename Unsigned>
void putLittleEndian(std::uint8_t* out, Unsigned value) {
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i) {
        out[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// Inline, as the writer puts ten of them into each of millions of records.
inline void putInt32(std::uint8_t* out, std::int32_t value) {
    putLittleEndian(out, static_cast<std::uint32_t>(value));
}
inline void putFloat64(std::uint8_t* out, double value) {
    putLittleEndian(out, std::bit_cast<std::uint64_t>(value));
}
std::int32_t getInt32(const std::uint8_t* in);

}  // namespace varnel
