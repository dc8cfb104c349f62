// A command line parsed into options, flags and files, checked as a usage error would be.
#include "cli/arguments.h"

#include <algorithm>
#include <iterator>

#include "cli/criteria_options.h"
#include "cli/observing_options.h"
#include "text/visible_text.h"

namespace varnel {

// An empty argument fails the size test as "-" does, so both end up among the files. An argument
// such as "-5" counts as an option, and as a file name it has to follow "--".
bool isOption(const std::string& arg) {
    return arg.size() >= 2 && arg[0] == '-';
}

// An error does not stop the loop: it is noted and reading goes on, so that a --help further along
// is still seen. Callers therefore test `help` before `error`.
Arguments parseArguments(const std::vector<std::string>& args, std::size_t first,
                         const std::vector<std::string_view>& valueOptions,
                         const std::vector<std::string_view>& flagOptions) {
    Arguments a;
    // Keeps the first message and drops later ones, which may merely follow from it.
    const auto noteError = [&a](std::string message) {
        if (a.error.empty()) {
            a.error = std::move(message);
        }
    };
    bool optionsEnded = false;
    for (std::size_t i = first; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || !isOption(arg)) {
            a.positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "-h" || arg == "--help") {
            a.help = true;
            continue;
        }
        std::string name = arg;
        std::optional<std::string> value;
        // Splits at the first "=" and just for names with two dashes: "--url=a=b" gives the name
        // "--url" and the value "a=b", while "-x=1" stays whole and is looked up as it stands.
        if (const auto eq = arg.find('='); eq != std::string::npos && arg.rfind("--", 0) == 0) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        // A flag written with a value, as "--force=1", does not match here and ends as an unknown
        // option, unless it is a value option as well.
        if (std::find(flagOptions.begin(), flagOptions.end(), name) != flagOptions.end() &&
            !value) {
            a.flags.push_back(name);
        } else if (std::find(valueOptions.begin(), valueOptions.end(), name) !=
                   valueOptions.end()) {
            if (!value) {
                if (i + 1 >= args.size()) {
                    noteError("the option " + visibleText(name) + " needs a value.");
                    continue;
                }
                // The next argument is taken whatever it looks like, so "-" and negative numbers
                // can be values; a "--help" standing there is swallowed as a value too.
                value = args[++i];
            }
            // A second value would silently replace the first, which is rarely meant.
            if (std::any_of(a.options.begin(), a.options.end(),
                            [&name](const auto& o) { return o.first == name; })) {
                noteError(visibleText(name) + " is given twice; it takes one value.");
            }
            a.options.emplace_back(name, *value);
        } else {
            noteError("unknown option " + visibleText(arg) + ".");
        }
    }
    return a;
}

// Walks to the end instead of stopping at the first match, which is what makes the last one win;
// an option not given yields nullopt, distinct from one given an empty value.
std::optional<std::string> optionValue(const Arguments& a, std::string_view name) {
    std::optional<std::string> value;
    for (const auto& [n, v] : a.options) {
        if (n == name) {
            value = v;
        }
    }
    return value;
}

bool hasFlag(const Arguments& a, std::string_view name) {
    return std::find(a.flags.begin(), a.flags.end(), name) != a.flags.end();
}

std::vector<std::string_view> withCriteria(std::vector<std::string_view> options) {
    options.insert(options.end(), std::begin(criteriaOptionNames), std::end(criteriaOptionNames));
    options.insert(options.end(), std::begin(observingOptionNames), std::end(observingOptionNames));
    return options;
}

std::string refusedValue(std::string_view option, std::string_view form, std::string_view value) {
    return std::string(option) + " takes " + std::string(form) + "; " + quotedText(value) +
           " is not one.";
}

}  // namespace varnel
