// Arguments: a command line split into options, flags and files, and the sentence for a value
// not of its option's form.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varnel {

// A command line split into "--name value" options, flags and positional arguments.
// -h or --help anywhere before "--" asks for the command's help, whatever else is wrong
// with the line.
struct Arguments {
    std::vector<std::string> positional;
    std::vector<std::pair<std::string, std::string>> options;
    std::vector<std::string> flags;
    bool help = false;
    std::string error;  // the first thing wrong, if any
};

// Whether `arg` reads as an option rather than a file: "-" alone is standard input.
bool isOption(const std::string& arg);

// The arguments from `first` on. A value option takes the next argument or "=value";
// "--" ends the options.
Arguments parseArguments(const std::vector<std::string>& args, std::size_t first,
                         const std::vector<std::string_view>& valueOptions,
                         const std::vector<std::string_view>& flagOptions);

// The value of the last option `name` given.
std::optional<std::string> optionValue(const Arguments& a, std::string_view name);
bool hasFlag(const Arguments& a, std::string_view name);

// "OPTION takes FORM; "VALUE" is not one.": the one sentence for a value not of its
// option's form, whichever option it is.
std::string refusedValue(std::string_view option, std::string_view form, std::string_view value);

// The value options of a command with those of the criteria.
std::vector<std::string_view> withCriteria(std::vector<std::string_view> options);

}  // namespace varnel
