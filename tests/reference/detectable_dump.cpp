// What the observing core judges of comets over nights, printed for detectable_check.py:
// each night's detectable window, and the sky, limit and margin at every tenth minute.
//
// detectable_dump LAT LON HEIGHT YYYY-MM-DD NIGHTS SKY EXTINCTION INSTRUMENT RESERVE MINALT
// reads one comet a line on its input: NAME q e peri node incl T(JD TT) H G.
#include <charconv>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "observing/detectable_nights.h"

using namespace varnel;

namespace {

double number(const char* text) {
    double value = 0;
    const std::string s(text);
    std::from_chars(s.data(), s.data() + s.size(), value);
    return value;
}

void print(const char* tag, const std::string& name, std::initializer_list<double> figures) {
    std::printf("%s\t%s", tag, name.c_str());
    for (const double f : figures) {
        std::printf("\t%.9g", f);
    }
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 11) {
        std::fprintf(stderr,
                     "usage: detectable_dump LAT LON HEIGHT YYYY-MM-DD NIGHTS SKY "
                     "EXTINCTION INSTRUMENT RESERVE MINALT < comets\n");
        return 2;
    }
    const Place place{number(argv[1]), number(argv[2]), number(argv[3])};
    int year = 0;
    int month = 0;
    int day = 0;
    std::sscanf(argv[4], "%d-%d-%d", &year, &month, &day);
    const auto first = nightOf({year, month, day});
    const auto instrument = parseInstrument(argv[8]);
    if (!first || !instrument) {
        std::fprintf(stderr, "detectable_dump: a bad night or instrument\n");
        return 2;
    }
    SkySettings settings;
    settings.sky = number(argv[6]);
    settings.extinction = number(argv[7]);
    settings.instrument = *instrument;
    settings.reserve = number(argv[9]);
    settings.minAltitude = number(argv[10]);
    const int nights = static_cast<int>(number(argv[5]));
    const DetectableNights span(place, settings, *first, nights, 4);

    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream fields(line);
        std::string name;
        OrbitalElements e;
        Brightness b;
        if (!(fields >> name >> e.perihelionDistance >> e.eccentricity >> e.argPerihelion >>
              e.ascendingNode >> e.inclination >> e.perihelionTime >> b.absoluteMagnitude >>
              b.slope)) {
            continue;
        }
        const Orbit orbit = *Orbit::fromElements(e);
        for (const DetectableWindow& w : span.windows(orbit, b)) {
            print("W", name,
                  {static_cast<double>(w.night.day), static_cast<double>(w.from),
                   static_cast<double>(w.until), static_cast<double>(w.minutes),
                   static_cast<double>(w.best), w.altitude, w.azimuth, w.seenMagnitude,
                   w.skyBrightness, w.limitingMagnitude, w.margin, w.moonIlluminated,
                   w.moonDistance});
        }
        for (int n = 0; n < nights; ++n) {
            const NightMinutes m = minutesOf({first->day + n}, place.longitude);
            for (UtMinute minute = m.first; minute < m.end; minute += 10) {
                const MinuteJudgement j = span.at(orbit, b, minute);
                if (!j.verdict.margin) {
                    continue;
                }
                print("M", name,
                      {static_cast<double>(minute), j.comet.altitude, j.sunAltitude,
                       j.moon.altitude, *j.verdict.skyBrightness, *j.verdict.limitingMagnitude,
                       *j.verdict.seenMagnitude, *j.verdict.margin,
                       j.verdict.detectable ? 1.0 : 0.0});
            }
        }
    }
    return 0;
}
