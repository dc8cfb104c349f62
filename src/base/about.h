// The programs' --version text: name, version, copyright and licence lines.
#pragma once

#include <string>
#include <string_view>

namespace varnel {

// What both programs print for --version: their name and version, whose work it is and
// under which licence. The same words stand in LICENSE and in the package's copyright file.
inline constexpr std::string_view copyrightLine =
    "Copyright (c) 2026 The Varnel Comet Editor authors";
inline constexpr std::string_view licenceLine =
    "This is free software under the MIT licence; there is NO WARRANTY.";

inline std::string versionText(std::string_view program) {
    std::string text(program);
    text += ' ';
    text += VARNEL_VERSION;
    text += '\n';
    text += copyrightLine;
    text += '\n';
    text += licenceLine;
    text += '\n';
    return text;
}

}  // namespace varnel
