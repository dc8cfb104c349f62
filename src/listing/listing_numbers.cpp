// The text of a listing's number cell: the digits and form each kind of column shows.
#include "listing/listing_numbers.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "numbers/decimal_text.h"

namespace varnel {

namespace {

// The longest fixed form below the limit is "-999999999999999.999999", the longest
// exponent form "-2.2250738585072014e-308", the longest sexagesimal one "23 59 59.9".
constexpr std::size_t room = cellNumberRoom;
static_assert(room >= 24);
constexpr double exponentFrom = 1e15;

// `digits` after the point (fixed) or `digits` significant digits (general); from
// 10^15 on, the exponent form with the fewest digits that read back as `value`, which
// also keeps the largest doubles from rounding up beyond the range of a double.
char* writeDecimal(char* out, double value, std::chars_format format, int digits) {
    if (!(std::fabs(value) < exponentFrom)) {
        const std::to_chars_result r =
            std::to_chars(out, out + room, value, std::chars_format::scientific);
        return r.ec == std::errc{} ? r.ptr : out;
    }
    return format == std::chars_format::fixed ? writeFixedText(out, value, digits)
                                              : writeGeneralText(out, value, digits);
}

// A whole number below 100 (`width` 2, with a leading zero) or below 10 (`width` 1).
char* writePadded(char* out, long long value, int width) {
    if (width == 2) {
        *out++ = static_cast<char>('0' + value / 10);
    }
    *out++ = static_cast<char>('0' + value % 10);
    return out;
}

// "10 34 13.7": hours, minutes and seconds to a tenth, of an angle taken round the circle.
char* writeHoursMinutesSeconds(char* out, double degrees) {
    double turned = std::fmod(degrees, 360.0);
    if (turned < 0) {
        turned += 360.0;
    }
    const long long tenths = std::llround(turned / 15 * 36000) % 864000;
    out = writePadded(out, tenths / 36000, 2);
    *out++ = ' ';
    out = writePadded(out, tenths / 600 % 60, 2);
    *out++ = ' ';
    out = writePadded(out, tenths / 10 % 60, 2);
    *out++ = '.';
    return writePadded(out, tenths % 10, 1);
}

// "+19 09 31": degrees, arcminutes and arcseconds, of at most 90°.
char* writeDegreesMinutesSeconds(char* out, double degrees) {
    const long long seconds = std::llround(std::fabs(degrees) * 3600);
    *out++ = degrees < 0 ? '-' : '+';
    out = writePadded(out, seconds / 3600, 2);
    *out++ = ' ';
    out = writePadded(out, seconds / 60 % 60, 2);
    *out++ = ' ';
    return writePadded(out, seconds % 60, 2);
}

// An angle that would round up to 360 at `decimals` (1, 3 or 6) is the 0 it stands for.
double aroundTheCircle(double value, int decimals) {
    const double half = decimals == 1 ? 0.05 : decimals == 3 ? 0.0005 : 0.0000005;
    return value >= 360 - half && value < 360 ? 0.0 : value;
}

char* writeShown(char* out, double value, ColumnKind kind) {
    switch (kind) {
        case ColumnKind::skyAngle:
            return writeDecimal(out, value, std::chars_format::fixed, 1);
        case ColumnKind::azimuth:
            return writeDecimal(out, aroundTheCircle(value, 1), std::chars_format::fixed, 1);
        case ColumnKind::seenMagnitude:
        case ColumnKind::fraction:
            return writeDecimal(out, value, std::chars_format::fixed, 2);
        case ColumnKind::minutes:
            return writeDecimal(out, value, std::chars_format::fixed, 0);
        case ColumnKind::distance:
            return writeDecimal(out, value, std::chars_format::fixed, 4);
        case ColumnKind::rightAscension:
            return writeHoursMinutesSeconds(out, value);
        case ColumnKind::declination:
            return writeDegreesMinutesSeconds(out, value);
        case ColumnKind::elongation:
        case ColumnKind::magnitude:
        case ColumnKind::text:
            return writeDecimal(out, value, std::chars_format::fixed, 1);
    }
    return out;
}

char* writeExact(char* out, double value, ColumnKind kind) {
    switch (kind) {
        case ColumnKind::skyAngle:
        case ColumnKind::seenMagnitude:
        case ColumnKind::fraction:
        case ColumnKind::magnitude:
            return writeDecimal(out, value, std::chars_format::fixed, 3);
        case ColumnKind::azimuth:
            return writeDecimal(out, aroundTheCircle(value, 3), std::chars_format::fixed, 3);
        case ColumnKind::minutes:
            return writeDecimal(out, value, std::chars_format::fixed, 0);
        case ColumnKind::distance:
            return writeDecimal(out, value, std::chars_format::general, 10);
        case ColumnKind::rightAscension:
            return writeDecimal(out, aroundTheCircle(value, 6), std::chars_format::fixed, 6);
        case ColumnKind::elongation:
        case ColumnKind::declination:
        case ColumnKind::text:
            return writeDecimal(out, value, std::chars_format::fixed, 6);
    }
    return out;
}

}  // namespace

char* writeCellNumber(char* out, double value, ColumnKind kind, NumberReading reading) {
    if (!std::isfinite(value)) {
        return out;
    }
    if (reading == NumberReading::exact) {
        return writeExact(out, value, kind);
    }
    if (kind == ColumnKind::declination && !(std::fabs(value) <= 90)) {
        return out;
    }
    return writeShown(out, value, kind);
}

bool appendCellNumber(std::string& out, double value, ColumnKind kind, NumberReading reading) {
    const std::size_t at = out.size();
    out.resize(at + cellNumberRoom);
    const char* end = writeCellNumber(out.data() + at, value, kind, reading);
    out.resize(static_cast<std::size_t>(end - out.data()));
    return out.size() > at;
}

}  // namespace varnel
