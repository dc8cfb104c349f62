// A comet file told from text: its first record's fixed bytes, a count of 0, or a control byte.
#include "cometfile/file_kind.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "cometfile/comet_record.h"

namespace varnel {

namespace {

struct FixedBytes {
    std::size_t offset;  // within the file
    std::string_view bytes;
};

// The first record's fixed fields, little-endian as written.
constexpr std::array<FixedBytes, 5> firstRecordFixedBytes = {{
    {headerSize + offsetOf("leadTag"), {"\x01\x00\x00\x00", 4}},
    {headerSize + offsetOf("nameTail"), {"\x0A", 1}},
    {headerSize + offsetOf("fixedWord1"), {"\x56\x03\xAC\xCF", 4}},
    {headerSize + offsetOf("fixedWord2"), {"\x57\x03\x48\xF6", 4}},
    {headerSize + offsetOf("midTag"), {"\x01\x00\x00\x00", 4}},
}};

// The bytes of `f` that the file holds are those every writer puts there.
bool holdsAsFarAsItGoes(std::string_view bytes, const FixedBytes& f) {
    if (f.offset >= bytes.size()) {
        return true;
    }
    const std::string_view there = bytes.substr(f.offset, f.bytes.size());
    return there == f.bytes.substr(0, there.size());
}

bool startsWithUtf16ByteOrderMark(std::string_view bytes) {
    return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
}

// A count cut short, or a header without its first lead tag.
bool looksLikeShortCometFile(std::string_view bytes) {
    if (startsWithUtf16ByteOrderMark(bytes)) {
        return false;
    }
    return std::any_of(bytes.begin(), bytes.end(), [](char c) {
        const auto b = static_cast<std::uint8_t>(c);
        return b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f' && b != 0x1A;
    });
}

}  // namespace

bool looksLikeCometFile(std::string_view bytes) {
    const std::size_t leadTagEnd = headerSize + 4;
    if (bytes.empty()) {
        return false;
    }
    if (bytes.size() < leadTagEnd) {
        return looksLikeShortCometFile(bytes);
    }
    // Bytes after the last record carry no meaning, so a count of 0 says it all.
    if (getInt32(reinterpret_cast<const std::uint8_t*>(bytes.data())) == 0) {
        return true;
    }
    return std::all_of(firstRecordFixedBytes.begin(), firstRecordFixedBytes.end(),
                       [bytes](const FixedBytes& f) { return holdsAsFarAsItGoes(bytes, f); });
}

}  // namespace varnel
