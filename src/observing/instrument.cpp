// The instrument's parsing, its gain and background, and Schaefer's threshold limit.
#include "observing/instrument.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace varnel {

namespace {

// Where the eye's rods give way to its cones.
constexpr double rodsUpTo = 1500;  // nL

std::optional<double> figureWithin(std::string_view text, double lowest, double highest) {
    // std::from_chars would itself take a minus sign, "inf" or "nan"; asking for a leading digit
    // turns these away, and ".5" with them.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) != 0)) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text, so "50mm" is refused, as is the "50x2" left over from
    // "10x50x2".
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        value < lowest || value > highest) {
        return std::nullopt;
    }
    return value;
}

void appendFigure(std::string& text, double value) {
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    text.append(buffer, result.ptr);
}

}  // namespace

Instrument nakedEye() {
    return {};
}

// The eye flag is false even for 1x7, so it is written back as "1x7" and still loses light in its
// glass.
Instrument optics(double magnification, double aperture) {
    return {magnification, aperture, opticsTransmission, false};
}

std::optional<Instrument> parseInstrument(std::string_view text) {
    if (text == "eye") {
        return nakedEye();
    }
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) {
        return std::nullopt;
    }
    const auto m = figureWithin(text.substr(0, x), lowestMagnification, highestMagnification);
    const auto d = figureWithin(text.substr(x + 1), smallestAperture, largestAperture);
    if (!m || !d) {
        return std::nullopt;
    }
    return optics(*m, *d);
}

std::string instrumentText(const Instrument& instrument) {
    if (instrument.eye) {
        return "eye";
    }
    std::string text;
    appendFigure(text, instrument.magnification);
    text += 'x';
    appendFigure(text, instrument.aperture);
    return text;
}

double backgroundFactor(const Instrument& instrument) {
    const double exitPupil = instrument.aperture / instrument.magnification;
    // For 10x50 the exit pupil is 5 mm: (5/7)² is 0.51, times 0.8 gives 0.41. For 7x50 it is 7.14
    // mm, and the cap at 1 leaves 0.8.
    const double share = exitPupil / eyePupil;
    return instrument.transmission * std::min(1.0, share * share);
}

double backgroundInEyepiece(double skyNanolamberts, const Instrument& instrument) {
    return skyNanolamberts * backgroundFactor(instrument);
}

double instrumentGain(const Instrument& instrument) {
    // 10x50 keeps its 50 mm, as 7 x 10 is 70: 4.27 - 0.24 gives a gain of 4.03. 5x50 counts as 35
    // mm only.
    const double effective = std::min(instrument.aperture, eyePupil * instrument.magnification);
    return 5 * std::log10(effective / eyePupil) + 2.5 * std::log10(instrument.transmission);
}

double thresholdLimit(double background, double gain) {
    // Exactly 1500 nL still takes the rods' constants.
    const bool rods = background <= rodsUpTo;
    const double c1 = rods ? 1.5849e-10 : 4.4668e-9;
    const double c2 = rods ? 1.2589e-2 : 1.2589e-6;
    // The background must not be negative, or the root is NaN. At 0 the root term is 1 and the
    // limit stays finite, about 7.93 without gain.
    const double root = 1 + std::sqrt(c2 * background);
    return -16.57 - 2.5 * std::log10(c1 * root * root) + gain;
}

}  // namespace varnel
