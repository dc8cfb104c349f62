// Comets made up for the window's benchmarks, drawn as the published list holds them.
#pragma once

#include <charconv>
#include <random>
#include <string>

#include "table/comet_table.h"

namespace varnel::bench {

inline std::string fixedText(double value, int decimals) {
    char text[32];
    const auto end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
    return std::string(text, end);
}

// What to draw: the names "C/2026 " + `mark` + a number, the years of perihelion from
// `firstYear` for `years` years, and the seed of the draw, so that each benchmark keeps
// its own comets.
struct CometDraw {
    unsigned seed;
    char mark;
    int firstYear;
    int years;
};

// `count` comets: q from 0.1 to 8 AU, mostly ellipses, a fifth near-parabolic or beyond;
// absolute magnitudes 5 to 17.
inline CometTable syntheticComets(int count, const CometDraw& draw) {
    std::mt19937_64 random(draw.seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    CometTable table;
    for (int i = 0; i < count; ++i) {
        CometRow& row = table.Add();
        row.setText("C/2026 " + std::string(1, draw.mark) + std::to_string(i));
        const int year = draw.firstYear + static_cast<int>(unit(random) * draw.years);
        const double e = i % 5 == 0 ? 0.99 + 0.02 * unit(random) : 0.1 + 0.85 * unit(random);
        const std::string cells[CometRow::cellCount] = {
            std::to_string(year),
            std::to_string(1 + static_cast<int>(unit(random) * 12)),
            fixedText(1 + unit(random) * 27, 4),
            fixedText(e, 6),
            fixedText(0.1 + 8 * unit(random) * unit(random), 6),
            fixedText(180 * unit(random) * unit(random), 4),
            fixedText(360 * unit(random), 4),
            fixedText(360 * unit(random), 4),
            fixedText(5 + 12 * unit(random), 1),
            fixedText(2 + 2 * unit(random), 1),
        };
        for (int k = 1; k <= CometRow::cellCount; ++k) {
            row.setSubItems(k, cells[k - 1]);
        }
    }
    return table;
}

}  // namespace varnel::bench
