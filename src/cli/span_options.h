// --until and --every of list: the span of moments of an ephemeris, or the usage error.
#pragma once

#include <optional>
#include <string>

#include "cli/arguments.h"
#include "listing/span_moments.h"

namespace varnel {

inline constexpr const char* spanOptionNames[] = {"--until", "--every"};

struct SpanFromOptions {
    std::optional<SpanMoments> moments;  // nothing without --until
    std::string error;
};

// The moments from --on to --until every --every; the usage error names the option at
// fault. `ephemeris` and `otherColumns` say whether --ephemeris, and --observe or --sort,
// were given: a span lists the ephemeris and nothing else.
SpanFromOptions spanFromOptions(const Arguments& a, bool ephemeris, bool otherColumns);

}  // namespace varnel
