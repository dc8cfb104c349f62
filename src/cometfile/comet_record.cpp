// A record's fields put into and taken from its 110 bytes, little-endian.
#include "cometfile/comet_record.h"

#include <bit>
#include <cstring>

namespace varnel {

namespace {

// Moves a record between its fields and its 110 bytes. Both directions take their offsets from the
// one table of fields, looked up while compiling, so a misspelled field name does not build and
// the two cannot disagree on a position. Numbers are put together byte by byte, lowest first, so
// neither the machine's byte order nor the alignment of the pointer matters. No length is checked
// here: the caller must provide recordSize bytes.
template <typename Unsigned>
Unsigned getLittleEndian(const std::uint8_t* in) {
    Unsigned value = 0;
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i) {
        value = static_cast<Unsigned>(value | (static_cast<Unsigned>(in[i]) << (8 * i)));
    }
    return value;
}

// The 64 bits are taken over as they are, without any conversion or rounding of the value.
double getFloat64(const std::uint8_t* in) {
    return std::bit_cast<double>(getLittleEndian<std::uint64_t>(in));
}

}  // namespace

// The bytes 02 01 00 00 give 0x0102, which is 258; four bytes of FF give -1.
std::int32_t getInt32(const std::uint8_t* in) {
    return static_cast<std::int32_t>(getLittleEndian<std::uint32_t>(in));
}

// The fields not set here keep the zeros of their initializers until an encoder fills them.
RecordBuffer recordWithFixedFields() {
    RecordBuffer r;
    r.leadTag = leadTagValue;
    r.nameTail = nameTailValue;
    r.fixedWord1 = fixedWord1Value;
    r.fixedWord2 = fixedWord2Value;
    r.midTag = midTagValue;
    return r;
}

// The fields tile the record without gaps, so every one of the 110 bytes is written and `p` need
// not be cleared first.
void putRecord(const RecordBuffer& r, std::uint8_t* p) {
    putInt32(p + offsetOf("leadTag"), r.leadTag);
    std::memcpy(p + offsetOf("name"), r.name.data(), nameSize);
    p[offsetOf("nameTail")] = r.nameTail;
    putInt32(p + offsetOf("fixedWord1"), r.fixedWord1);
    putInt32(p + offsetOf("fixedWord2"), r.fixedWord2);
    putInt32(p + offsetOf("periYear"), r.periYear);
    putInt32(p + offsetOf("periMonth"), r.periMonth);
    putFloat64(p + offsetOf("periDay"), r.periDay);
    putFloat64(p + offsetOf("eccentricity"), r.eccentricity);
    putFloat64(p + offsetOf("periDistance"), r.periDistance);
    putFloat64(p + offsetOf("inclination"), r.inclination);
    putFloat64(p + offsetOf("ascendingNode"), r.ascendingNode);
    putFloat64(p + offsetOf("argPerihelion"), r.argPerihelion);
    putInt32(p + offsetOf("midTag"), r.midTag);
    putFloat64(p + offsetOf("magnitude"), r.magnitude);
    putFloat64(p + offsetOf("slopeScaled"), r.slopeScaled);
}

// The fixed fields are taken as the file has them and not compared with the usual values, so
// putRecord gives back the same bytes.
RecordBuffer decodeRecord(std::string_view bytes) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
    RecordBuffer r;
    r.leadTag = getInt32(p + offsetOf("leadTag"));
    std::memcpy(r.name.data(), p + offsetOf("name"), nameSize);
    r.nameTail = p[offsetOf("nameTail")];
    r.fixedWord1 = getInt32(p + offsetOf("fixedWord1"));
    r.fixedWord2 = getInt32(p + offsetOf("fixedWord2"));
    r.periYear = getInt32(p + offsetOf("periYear"));
    r.periMonth = getInt32(p + offsetOf("periMonth"));
    r.periDay = getFloat64(p + offsetOf("periDay"));
    r.eccentricity = getFloat64(p + offsetOf("eccentricity"));
    r.periDistance = getFloat64(p + offsetOf("periDistance"));
    r.inclination = getFloat64(p + offsetOf("inclination"));
    r.ascendingNode = getFloat64(p + offsetOf("ascendingNode"));
    r.argPerihelion = getFloat64(p + offsetOf("argPerihelion"));
    r.midTag = getInt32(p + offsetOf("midTag"));
    r.magnitude = getFloat64(p + offsetOf("magnitude"));
    r.slopeScaled = getFloat64(p + offsetOf("slopeScaled"));
    return r;
}

}  // namespace varnel
