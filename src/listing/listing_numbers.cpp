#include "listing/listing_numbers.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace varnel {

namespace {

// Room for any text written here: the longest fixed form below the limit is
// "-999999999999999.999999", the longest exponent form "-2.2250738585072014e-308".
constexpr std::size_t room = 32;
constexpr double exponentFrom = 1e15;

// `digits` after the point (fixed) or `digits` significant digits (general); from
// 10^15 on, the exponent form with the fewest digits that read back as `value`, which
// also keeps the largest doubles from rounding up beyond the range of a double.
void appendDecimal(std::string& out, double value, std::chars_format format, int digits) {
    char buffer[room];
    const std::to_chars_result r =
        std::fabs(value) < exponentFrom
            ? std::to_chars(buffer, buffer + room, value, format, digits)
            : std::to_chars(buffer, buffer + room, value, std::chars_format::scientific);
    if (r.ec == std::errc{}) {
        out.append(buffer, r.ptr);
    }
}

// A whole number of at least `width` digits, with leading zeros.
void appendPadded(std::string& out, long long value, std::size_t width) {
    char buffer[room];
    const auto r = std::to_chars(buffer, buffer + room, value);
    const auto length = static_cast<std::size_t>(r.ptr - buffer);
    if (length < width) {
        out.append(width - length, '0');
    }
    out.append(buffer, r.ptr);
}

// "10 34 13.7": hours, minutes and seconds to a tenth, of an angle taken round the circle.
void appendHoursMinutesSeconds(std::string& out, double degrees) {
    double turned = std::fmod(degrees, 360.0);
    if (turned < 0) {
        turned += 360.0;
    }
    const long long tenths = std::llround(turned / 15 * 36000) % 864000;
    appendPadded(out, tenths / 36000, 2);
    out += ' ';
    appendPadded(out, tenths / 600 % 60, 2);
    out += ' ';
    appendPadded(out, tenths / 10 % 60, 2);
    out += '.';
    appendPadded(out, tenths % 10, 1);
}

// "+19 09 31": degrees, arcminutes and arcseconds, of at most 90°.
void appendDegreesMinutesSeconds(std::string& out, double degrees) {
    const long long seconds = std::llround(std::fabs(degrees) * 3600);
    out += degrees < 0 ? '-' : '+';
    appendPadded(out, seconds / 3600, 2);
    out += ' ';
    appendPadded(out, seconds / 60 % 60, 2);
    out += ' ';
    appendPadded(out, seconds % 60, 2);
}

// An angle that would round up to 360 at `decimals` (1, 3 or 6) is the 0 it stands for.
double aroundTheCircle(double value, int decimals) {
    const double half = decimals == 1 ? 0.05 : decimals == 3 ? 0.0005 : 0.0000005;
    return value >= 360 - half && value < 360 ? 0.0 : value;
}

void appendShown(std::string& out, double value, ColumnKind kind) {
    switch (kind) {
        case ColumnKind::skyAngle:
            appendDecimal(out, value, std::chars_format::fixed, 1);
            return;
        case ColumnKind::azimuth:
            appendDecimal(out, aroundTheCircle(value, 1), std::chars_format::fixed, 1);
            return;
        case ColumnKind::seenMagnitude:
        case ColumnKind::fraction:
            appendDecimal(out, value, std::chars_format::fixed, 2);
            return;
        case ColumnKind::minutes:
            appendDecimal(out, value, std::chars_format::fixed, 0);
            return;
        case ColumnKind::distance:
            appendDecimal(out, value, std::chars_format::fixed, 4);
            return;
        case ColumnKind::rightAscension:
            appendHoursMinutesSeconds(out, value);
            return;
        case ColumnKind::declination:
            appendDegreesMinutesSeconds(out, value);
            return;
        case ColumnKind::elongation:
        case ColumnKind::magnitude:
        case ColumnKind::text:
            appendDecimal(out, value, std::chars_format::fixed, 1);
            return;
    }
}

void appendExact(std::string& out, double value, ColumnKind kind) {
    switch (kind) {
        case ColumnKind::skyAngle:
        case ColumnKind::seenMagnitude:
        case ColumnKind::fraction:
            appendDecimal(out, value, std::chars_format::fixed, 3);
            return;
        case ColumnKind::azimuth:
            appendDecimal(out, aroundTheCircle(value, 3), std::chars_format::fixed, 3);
            return;
        case ColumnKind::minutes:
            appendDecimal(out, value, std::chars_format::fixed, 0);
            return;
        case ColumnKind::distance:
            appendDecimal(out, value, std::chars_format::general, 10);
            return;
        case ColumnKind::magnitude:
            appendDecimal(out, value, std::chars_format::fixed, 3);
            return;
        case ColumnKind::rightAscension:
            appendDecimal(out, aroundTheCircle(value, 6), std::chars_format::fixed, 6);
            return;
        case ColumnKind::elongation:
        case ColumnKind::declination:
        case ColumnKind::text:
            appendDecimal(out, value, std::chars_format::fixed, 6);
            return;
    }
}

}  // namespace

bool appendCellNumber(std::string& out, double value, ColumnKind kind, NumberReading reading) {
    if (!std::isfinite(value)) {
        return false;
    }
    const std::size_t before = out.size();
    if (reading == NumberReading::shown) {
        if (kind == ColumnKind::declination && !(std::fabs(value) <= 90)) {
            return false;
        }
        appendShown(out, value, kind);
    } else {
        appendExact(out, value, kind);
    }
    return out.size() > before;
}

}  // namespace varnel
