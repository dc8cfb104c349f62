// What can really be seen: the judgement of every minute of many nights for many comets,
// as `plan` and the criterion --detectable make it.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "ephemeris/orbit.h"
#include "ephemeris/time_scales.h"
#include "observing/detectable_nights.h"
#include "parallel/cores.h"

namespace {

using namespace varnel;

const Night firstNight = *nightOf({2026, 12, 19});
const Place munich{48.14, 11.58, 520};

// Comets as the published list holds them: perihelia within a few years of now, q from
// 0.1 to 8 AU, mostly ellipses, a fifth near-parabolic or beyond, H from 5 to 17; or, with
// `bright`, every one of them 8 magnitudes brighter (H -3 to 9), the most the judgement
// can be asked to follow minute by minute.
std::vector<CometToJudge> listedComets(std::size_t count, bool bright = false) {
    std::mt19937_64 random(2026);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double now = *julianDate(2026, 12, 19.0);
    std::vector<CometToJudge> comets;
    comets.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        OrbitalElements c;
        c.perihelionTime = now + (unit(random) - 0.5) * 6 * 365.25;
        c.perihelionDistance = 0.1 + 8 * unit(random) * unit(random);
        c.eccentricity = i % 5 == 0 ? 0.99 + 0.02 * unit(random) : 0.1 + 0.85 * unit(random);
        c.inclination = 180 * unit(random) * unit(random);
        c.ascendingNode = 360 * unit(random);
        c.argPerihelion = 360 * unit(random);
        const Brightness b{(bright ? -3 : 5) + 12 * unit(random), 2 + 2 * unit(random)};
        comets.push_back({*Orbit::fromElements(c), b});
    }
    return comets;
}

SkySettings settingsFor(std::int64_t instrument) {
    SkySettings s;
    s.instrument = instrument == 0 ? nakedEye() : optics(10, 50);
    return s;
}

unsigned threadsFor(std::int64_t threads) {
    return threads == 0 ? usableCores() : static_cast<unsigned>(threads);
}

// `range(0)` comets over `range(1)` nights from Munich with the eye (range(2) 0) or 10x50
// binoculars (1), on one thread or every core (range(3) 0), the list's comets or bright
// ones (range(4) 1): the nights' skies and light, then each comet's windows, handed over
// in list order.
void windowsOfComets(benchmark::State& state) {
    const auto comets = listedComets(static_cast<std::size_t>(state.range(0)), state.range(4) == 1);
    const int nights = static_cast<int>(state.range(1));
    const SkySettings settings = settingsFor(state.range(2));
    const unsigned threads = threadsFor(state.range(3));
    std::size_t windows = 0;
    std::size_t detectable = 0;
    for (auto _ : state) {
        const DetectableNights span(munich, settings, firstNight, nights, threads);
        windows = 0;
        detectable = 0;
        windowsOnThreads(
            span, comets.size(), [&](std::size_t i) { return std::optional(comets[i]); },
            [&](std::size_t, std::vector<DetectableWindow>&& w) {
                windows += w.size();
                detectable += w.empty() ? 0U : 1U;
            },
            threads);
    }
    state.counters["comets seen"] = static_cast<double>(detectable);
    state.counters["windows"] = static_cast<double>(windows);
    state.counters["threads"] = threads;
}
BENCHMARK(windowsOfComets)
    ->ArgNames({"comets", "nights", "binoculars", "threads", "bright"})
    ->Args({1'000, 90, 0, 1, 0})
    ->Args({1'000, 90, 1, 1, 0})
    ->Args({1'000, 90, 0, 0, 0})
    ->Args({1'000, 90, 1, 0, 0})
    ->Args({1'000, 90, 0, 1, 1})
    ->Args({1'000, 90, 1, 1, 1})
    ->Args({1'000, 90, 1, 0, 1})
    ->Args({100'000, 30, 0, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The nights' skies and the light of each of their minutes alone, on one thread.
void nightsAlone(benchmark::State& state) {
    for (auto _ : state) {
        const DetectableNights span(munich, SkySettings{}, firstNight,
                                    static_cast<int>(state.range(0)), 1);
        benchmark::DoNotOptimize(span.nights());
    }
}
BENCHMARK(nightsAlone)->Arg(90)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
