#include "cli/cli.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "cli/network_session.h"
#include "cli/table_output.h"
#include "cometfile/comet_reader.h"
#include "cometfile/comet_writer.h"
#include "cometfile/file_kind.h"
#include "elements/download_elements.h"
#include "elements/import_elements.h"
#include "platform/read_file.h"
#include "platform/save_file_sink.h"

namespace varnel {

namespace {

constexpr std::string_view usageText =
    "Usage:\n"
    "  varnel-comets convert [--strict] ELEMENT_LIST OUTPUT\n"
    "      Write every comet of an element list (Soft01Cmt.txt) as a Varnel comet file.\n"
    "      --strict  write nothing when a value is not a number\n"
    "  varnel-comets fetch [--url URL] [--strict | --elements-only] OUTPUT\n"
    "      Download the element list from the Minor Planet Center (or URL) and write\n"
    "      every comet as a Varnel comet file.\n"
    "      --elements-only  save the downloaded list itself instead\n"
    "  varnel-comets list [--format table|tsv|csv|json] [--as comets|elements] FILE\n"
    "      Print the comets of a Varnel comet file or of an element list.\n"
    "  varnel-comets --help | --version\n"
    "  An ELEMENT_LIST or FILE given as - is read from standard input (at most 64 MiB).\n";

struct Io {
    std::ostream& out;
    std::ostream& err;

    int fail(const std::string& message) const {
        err << "varnel-comets: " << message << '\n';
        return exit_status::failed;
    }
    int usage(const std::string& message) const {
        err << "varnel-comets: " << message << '\n' << usageText;
        return exit_status::usage;
    }
};

// Splits "--name value" options from positional arguments.
struct Arguments {
    std::vector<std::string> positional;
    std::vector<std::pair<std::string, std::string>> options;
    std::vector<std::string> flags;
    std::string error;
};

Arguments parseArguments(const std::vector<std::string>& args, std::size_t first,
                         const std::vector<std::string_view>& valueOptions,
                         const std::vector<std::string_view>& flagOptions) {
    Arguments a;
    for (std::size_t i = first; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.size() < 2 || arg.rfind("--", 0) != 0) {
            a.positional.push_back(arg);
            continue;
        }
        std::string name = arg;
        std::optional<std::string> value;
        if (const auto eq = arg.find('='); eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        if (std::find(flagOptions.begin(), flagOptions.end(), name) != flagOptions.end() &&
            !value) {
            a.flags.push_back(name);
        } else if (std::find(valueOptions.begin(), valueOptions.end(), name) !=
                   valueOptions.end()) {
            if (!value) {
                if (i + 1 >= args.size()) {
                    a.error = "the option " + name + " needs a value.";
                    return a;
                }
                value = args[++i];
            }
            a.options.emplace_back(name, *value);
        } else {
            a.error = "unknown option " + arg + ".";
            return a;
        }
    }
    return a;
}

std::optional<std::string> optionValue(const Arguments& a, std::string_view name) {
    std::optional<std::string> value;
    for (const auto& [n, v] : a.options) {
        if (n == name) {
            value = v;
        }
    }
    return value;
}

// "-" stands for standard input, which is read under the same cap as a file.
Result<std::string> readInput(const std::string& path) {
    return path == "-" ? readStandardInput() : readFileBytes(path);
}

bool hasFlag(const Arguments& a, std::string_view name) {
    return std::find(a.flags.begin(), a.flags.end(), name) != a.flags.end();
}

void tickAll(CometTable& table) {
    for (std::int32_t i = 1; i <= table.Count(); ++i) {
        table.Item(i)->setChecked(true);
    }
}

// Writes every comet of `table` to `output`; the cells that are not numbers go to
// stderr, one line each.
int writeAllComets(CometTable& table, const std::string& output, bool strict, const Io& io) {
    tickAll(table);
    CometFileState state;
    const EncodedCometFile file = encodeCometFile(table, state);
    for (const CellProblem& p : file.cellProblems) {
        io.err << "varnel-comets: " << describeCellProblem(p) << '\n';
    }
    if (strict && !file.cellProblems.empty()) {
        return io.fail("nothing was written to \"" + output + "\" because of --strict.");
    }
    auto sink = SaveFileSink::open(output);
    if (!sink.ok()) {
        return io.fail(sink.failure().description);
    }
    if (auto failure = writeEncoded(file, *sink.value())) {
        return io.fail(failure->description);
    }
    return exit_status::ok;
}

int convert(const std::vector<std::string>& args, const Io& io) {
    const Arguments a = parseArguments(args, 1, {}, {"--strict"});
    if (!a.error.empty()) {
        return io.usage(a.error);
    }
    if (a.positional.size() != 2) {
        return io.usage("convert takes an element list and an output file.");
    }
    auto bytes = readInput(a.positional[0]);
    if (!bytes.ok()) {
        return io.fail(bytes.failure().description);
    }
    CometTable table;
    importElementText(bytes.value(), table);
    return writeAllComets(table, a.positional[1], hasFlag(a, "--strict"), io);
}

int fetch(const std::vector<std::string>& args, const Io& io) {
    const Arguments a = parseArguments(args, 1, {"--url"}, {"--strict", "--elements-only"});
    if (!a.error.empty()) {
        return io.usage(a.error);
    }
    if (a.positional.size() != 1) {
        return io.usage("fetch takes one output file.");
    }
    const bool elementsOnly = hasFlag(a, "--elements-only");
    if (elementsOnly && hasFlag(a, "--strict")) {
        return io.usage("--strict and --elements-only cannot be used together.");
    }
    const std::string url = optionValue(a, "--url").value_or(elementListUrl);
    const std::string& output = a.positional[0];
    NetworkSession network;
    if (elementsOnly) {
        auto body = fetchElementList(network.client(), url);
        if (!body.ok()) {
            return io.fail(body.failure().description);
        }
        auto sink = SaveFileSink::open(output);
        if (!sink.ok()) {
            return io.fail(sink.failure().description);
        }
        if (!sink.value()->write(body.value()) || !sink.value()->commit()) {
            return io.fail(sink.value()->failureDescription());
        }
        return exit_status::ok;
    }
    CometTable table;
    if (auto rows = downloadElementList(network.client(), url, table); !rows.ok()) {
        return io.fail(rows.failure().description);
    }
    return writeAllComets(table, output, hasFlag(a, "--strict"), io);
}

std::optional<ListFormat> formatNamed(const std::string& name) {
    if (name == "table")
        return ListFormat::table;
    if (name == "tsv")
        return ListFormat::tsv;
    if (name == "csv")
        return ListFormat::csv;
    if (name == "json")
        return ListFormat::json;
    return std::nullopt;
}

int list(const std::vector<std::string>& args, const Io& io) {
    const Arguments a = parseArguments(args, 1, {"--format", "--as"}, {});
    if (!a.error.empty()) {
        return io.usage(a.error);
    }
    if (a.positional.size() != 1) {
        return io.usage("list takes one file.");
    }
    const auto format = formatNamed(optionValue(a, "--format").value_or("table"));
    if (!format) {
        return io.usage("the format must be table, tsv, csv or json.");
    }
    const std::string kind = optionValue(a, "--as").value_or("");
    if (!kind.empty() && kind != "comets" && kind != "elements") {
        return io.usage("--as takes comets or elements.");
    }
    const std::string& path = a.positional[0];
    auto bytes = readInput(path);
    if (!bytes.ok()) {
        return io.fail(bytes.failure().description);
    }
    CometTable table;
    const bool asComets = kind.empty() ? looksLikeCometFile(bytes.value()) : kind == "comets";
    if (asComets) {
        CometFileState state;
        const LoadReport report = loadCometFile(bytes.value(), table, state);
        if (!report.ok()) {
            io.err << "varnel-comets: "
                   << (path == "-" ? describeStandardInputLoadProblem(report)
                                   : describeLoadProblem(report, path))
                   << '\n';
        }
    } else {
        importElementText(bytes.value(), table);
    }
    printComets(table, *format, io.out);
    return exit_status::ok;
}

}  // namespace

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const Io io{out, err};
    if (args.empty()) {
        return io.usage("no command given.");
    }
    const std::string& command = args[0];
    if (command == "--help" || command == "-h" || command == "help") {
        out << "varnel-comets: prepares comets for the Varnel handheld planetarium.\n\n"
            << usageText;
        return exit_status::ok;
    }
    if (command == "--version") {
        out << "varnel-comets " << VARNEL_VERSION << '\n';
        return exit_status::ok;
    }
    if (command == "convert") {
        return convert(args, io);
    }
    if (command == "list") {
        return list(args, io);
    }
    if (command == "fetch") {
        return fetch(args, io);
    }
    return io.usage("unknown command \"" + command + "\".");
}

}  // namespace varnel
