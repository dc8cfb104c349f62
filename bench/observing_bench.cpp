// Comets seen from one place over a span of nights, as `list --observe` and the criteria
// --visible, --seen-brighter-than and --brightest judge them.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "ephemeris/orbit.h"
#include "ephemeris/time_scales.h"
#include "observing/observing_span.h"

namespace {

using namespace varnel;

const Night firstNight = *nightOf({2026, 12, 19});

ObservingConditions munich() {
    ObservingConditions c;
    c.place = {48.14, 11.58, 520};
    return c;
}

// Comets as the published list holds them: perihelia within a few years of now,
// q from 0.1 to 8 AU, mostly ellipses, a fifth near-parabolic or beyond.
struct ListedComet {
    OrbitalElements elements;
    Brightness brightness;
};

std::vector<ListedComet> listedComets(std::size_t count) {
    std::mt19937_64 random(2026);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double now = *julianDate(2026, 12, 19.0);
    std::vector<ListedComet> comets(count);
    for (std::size_t i = 0; i < count; ++i) {
        OrbitalElements& c = comets[i].elements;
        c.perihelionTime = now + (unit(random) - 0.5) * 6 * 365.25;
        c.perihelionDistance = 0.1 + 8 * unit(random) * unit(random);
        c.eccentricity = i % 5 == 0 ? 0.99 + 0.02 * unit(random) : 0.1 + 0.85 * unit(random);
        c.inclination = 180 * unit(random) * unit(random);
        c.ascendingNode = 360 * unit(random);
        c.argPerihelion = 360 * unit(random);
        comets[i].brightness = {5 + 12 * unit(random), 2 + 2 * unit(random)};
    }
    return comets;
}

// The whole of it for `range(0)` comets over `range(1)` nights: each night's sky (Sun,
// Moon, Earth, the sky's rotation, the darkness), each comet's orbit, its path through
// each night and its best moment, its dark minutes up and its Moon.
void cometsOverNights(benchmark::State& state) {
    const auto comets = listedComets(static_cast<std::size_t>(state.range(0)));
    const int nights = static_cast<int>(state.range(1));
    std::size_t visible = 0;
    for (auto _ : state) {
        const ObservingSpan span(munich(), firstNight, nights);
        visible = 0;
        for (const ListedComet& c : comets) {
            const Visibility v = span.observe(*Orbit::fromElements(c.elements), c.brightness);
            visible += v.visible() ? 1U : 0U;
        }
    }
    state.counters["visible"] = static_cast<double>(visible);
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}
BENCHMARK(cometsOverNights)->Args({1'000, 30})->Args({100'000, 1})->Unit(benchmark::kMillisecond);

// The nights' skies alone, computed once for all comets.
void skiesOfNights(benchmark::State& state) {
    for (auto _ : state) {
        const ObservingSpan span(munich(), firstNight, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(span.nights().size());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(state.range(0)));
}
BENCHMARK(skiesOfNights)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
