// Ephemerides of many comets at one moment, as `list --ephemeris` and the criteria
// --brighter-than and --min-elongation compute them.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "ephemeris/orbit.h"
#include "ephemeris/sighting.h"
#include "ephemeris/time_scales.h"
#include "selection/criteria.h"
#include "table/comet_table.h"

namespace {

using namespace varnel;

const double moment = *julianDateTtFromUtc({2026, 12, 19, 21, 0, 0});

// Comets of every kind, perihelia up to a century from the moment: a third ellipses,
// a third near-parabolic, a sixth parabolas and a sixth hyperbolas up to e = 10.
std::vector<OrbitalElements> syntheticComets(std::size_t count) {
    std::mt19937_64 random(2026);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<OrbitalElements> comets(count);
    for (std::size_t i = 0; i < count; ++i) {
        OrbitalElements& c = comets[i];
        c.perihelionTime = moment + (unit(random) - 0.5) * 200 * 365.25;
        c.perihelionDistance = 0.05 + 6 * unit(random);
        switch (i % 6) {
            case 0:
            case 1:
                c.eccentricity = 0.97 * unit(random);
                break;
            case 2:
            case 3:
                c.eccentricity = 0.98 + 0.04 * unit(random);
                break;
            case 4:
                c.eccentricity = 1.0;
                break;
            default:
                c.eccentricity = 1.02 + 9 * unit(random);
        }
        c.inclination = 180 * unit(random);
        c.ascendingNode = 360 * unit(random);
        c.argPerihelion = 360 * unit(random);
    }
    return comets;
}

std::string text(double value) {
    return std::to_string(value);  // the C locale: no QApplication in this program
}

// From the elements: the orbit's orientation, Kepler's equation twice (for the light
// time), the distances, the elongation, the position and the magnitude.
void ephemeridesAtOneMoment(benchmark::State& state) {
    const auto comets = syntheticComets(static_cast<std::size_t>(state.range(0)));
    double sum = 0;
    for (auto _ : state) {
        const ObservingMoment at(moment);  // the Earth, once per moment
        for (const OrbitalElements& c : comets) {
            const Sighting s = at.sight(*Orbit::fromElements(c));
            sum += estimatedMagnitude(10, 4, s.sunDistance, s.earthDistance) + s.elongation +
                   s.rightAscension + s.declination;
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ephemeridesAtOneMoment)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The same comets as the texts of table rows, judged by --brighter-than 12
// --min-elongation 20: the cells are read as numbers first.
void brighterThanOverRows(benchmark::State& state) {
    const auto comets = syntheticComets(static_cast<std::size_t>(state.range(0)));
    CometTable table;
    for (const OrbitalElements& c : comets) {
        CometRow& row = table.Add();
        row.setText("C/2026 A1 Synthetic");
        const double year = 2000 + (c.perihelionTime - 2451544.5) / 365.25;
        row.setSubItems(1, std::to_string(static_cast<int>(year)));
        row.setSubItems(2, "06");
        row.setSubItems(3, "15.5");
        row.setSubItems(4, text(c.eccentricity));
        row.setSubItems(5, text(c.perihelionDistance));
        row.setSubItems(6, text(c.inclination));
        row.setSubItems(7, text(c.ascendingNode));
        row.setSubItems(8, text(c.argPerihelion));
        row.setSubItems(9, "10.5");
        row.setSubItems(10, "4.0");
    }
    Criteria criteria;
    criteria.maxEstimatedMagnitude = 12;
    criteria.minElongation = 20;
    std::size_t chosen = 0;
    for (auto _ : state) {
        Selector selector(criteria, moment);
        chosen = selectRows(table, selector).matchingRows.size();
    }
    state.counters["chosen"] = static_cast<double>(chosen);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(brighterThanOverRows)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The Earth's position alone, what each new moment costs.
void earthAtOneMoment(benchmark::State& state) {
    double t = moment;
    for (auto _ : state) {
        const ObservingMoment at(t);
        benchmark::DoNotOptimize(at.earth());
        t += 1e-3;
    }
}
BENCHMARK(earthAtOneMoment);

}  // namespace

BENCHMARK_MAIN();
