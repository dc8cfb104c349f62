// What one observes with, the eye or binoculars and telescopes as MxD, and the faintest
// star it shows against a sky of a given brightness (Schaefer's threshold).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varnel {

// The eye alone (magnification 1, the pupil's 7 mm, nothing lost in glass) or an optic
// in binocular notation, M x D: magnification M, aperture D in millimetres, 80 per cent of
// the light through its glass.
struct Instrument {
    double magnification = 1;
    double aperture = 7;      // mm
    double transmission = 1;  // 0 to 1
    bool eye = true;

    friend bool operator==(const Instrument&, const Instrument&) = default;
};

inline constexpr double eyePupil = 7;              // mm, a dark-adapted eye's
inline constexpr double opticsTransmission = 0.8;  // of an optic's glass
inline constexpr double lowestMagnification = 1;
inline constexpr double highestMagnification = 1000;
inline constexpr double smallestAperture = 5;    // mm
inline constexpr double largestAperture = 2000;  // mm

Instrument nakedEye();
// An optic of `magnification` and `aperture` mm (the caller keeps them in range).
Instrument optics(double magnification, double aperture);

// "eye", or "MxD" ("10x50", "67x200", "7X35"; decimals allowed) with M from 1 to 1000 and
// D from 5 to 2000 mm. Nothing for anything else, a figure out of range included.
std::optional<Instrument> parseInstrument(std::string_view text);
// The instrument as parseInstrument reads it: "eye", "10x50".
std::string instrumentText(const Instrument& instrument);

// The light of the eyepiece's exit pupil D/M that gets into the eye's 7 mm, times the
// glass's transmission: an exit pupil wider than the pupil wastes light, a narrower one
// darkens the sky's background by (p/7)². 1 for the eye.
double backgroundFactor(const Instrument& instrument);
// The sky as the eye sees it in the eyepiece, nL: B' = B t min(1, (p/7)²).
double backgroundInEyepiece(double skyNanolamberts, const Instrument& instrument);

// How much fainter a star the instrument shows than the eye against the same background,
// in magnitudes: 5 log10(D_eff / 7) + 2.5 log10 t, D_eff = min(D, 7 M) the aperture
// whose light reaches the pupil. 0 for the eye.
double instrumentGain(const Instrument& instrument);

// The faintest star (V magnitude) the eye sees against a background `background` nL
// (Schaefer's threshold for a point source, a dark-adapted eye), plus the instrument's
// `gain`: -16.57 - 2.5 log10(c1 (1 + sqrt(c2 B'))²) + gain, the constants c1 and c2 of
// the night (rods) up to 1500 nL, of the day (cones) above. About 6.4 for the eye under a
// sky of 21.6 mag/arcsec².
double thresholdLimit(double background, double gain);

}  // namespace varnel
