#include "cli/cli.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string_view>

#include "base/about.h"
#include "cli/comet_streams.h"
#include "cli/criteria_options.h"
#include "cli/listing.h"
#include "cli/network_session.h"
#include "cli/record_listing.h"
#include "cli/table_output.h"
#include "cometfile/comet_reader.h"
#include "cometfile/comet_writer.h"
#include "cometfile/file_kind.h"
#include "cometfile/name_codec.h"
#include "elements/download_elements.h"
#include "elements/import_elements.h"
#include "platform/file_identity.h"
#include "platform/file_messages.h"
#include "platform/input_chunks.h"
#include "platform/read_file.h"
#include "platform/save_file_sink.h"
#include "selection/criteria.h"
#include "text/utf8.h"
#include "text/visible_text.h"

namespace varnel {

namespace {

// Each command's part of the help; `COMMAND --help` prints its own, --help all of them.
constexpr std::string_view convertUsage =
    "  varnel-comets convert [--strict] [CRITERIA] ELEMENT_LIST OUTPUT\n"
    "      Write the comets of an element list (Soft01Cmt.txt) as a Varnel comet file:\n"
    "      every comet, or those that meet the CRITERIA, in list order.\n"
    "      --strict  write nothing when a value is not a number\n";
constexpr std::string_view fetchUsage =
    "  varnel-comets fetch [--url URL] [--strict | --elements-only] [CRITERIA] OUTPUT\n"
    "      Download the element list from the Minor Planet Center (or URL) and write\n"
    "      its comets, or those that meet the CRITERIA, as a Varnel comet file.\n"
    "      --url URL        download from URL instead\n"
    "      --strict         write nothing when a value is not a number\n"
    "      --elements-only  save the downloaded list itself instead\n";
constexpr std::string_view listUsage =
    "  varnel-comets list [--format table|tsv|csv|json] [--as comets|elements]\n"
    "                     [--ephemeris] [--sort HEADING [--reverse]] [CRITERIA] FILE\n"
    "      Print the comets of a Varnel comet file or of an element list, or those that\n"
    "      meet the CRITERIA. In tsv a tab, carriage return, line feed or backslash in a\n"
    "      field is written as \\t, \\r, \\n or \\\\; in the table other control characters\n"
    "      are shown as \\x1b and the like.\n"
    "      --format table|tsv|csv|json  how to print them (table unless given)\n"
    "      --as comets|elements         read FILE as this kind instead of recognising it\n"
    "      --ephemeris                  add where each comet is at the moment of --on:\n"
    "                                   Sun and Earth distance (AU), elongation, right\n"
    "                                   ascension and declination (J2000, degrees; the\n"
    "                                   table shows hours and degrees with minutes and\n"
    "                                   seconds) and estimated magnitude\n"
    "      --sort HEADING               order by the column of that heading, numbers as\n"
    "                                   numbers, empty cells last\n"
    "      --reverse                    the other way round\n";
constexpr std::string_view criteriaUsage =
    "CRITERIA choose the comets that meet every one given:\n"
    "  --name TEXT                   the name holds TEXT, whatever the case\n"
    "  --perihelion-from YYYY-MM-DD  perihelion on that day or later\n"
    "  --perihelion-to YYYY-MM-DD    perihelion on that day or earlier\n"
    "  --max-q AU                    perihelion distance at most AU\n"
    "  --max-absolute-magnitude MAG  absolute magnitude (Magnitude) at most MAG\n"
    "  --brighter-than MAG           estimated magnitude at the moment at most MAG\n"
    "  --min-elongation DEG          at least DEG degrees from the Sun at the moment\n"
    "  --same-comets-as COMETFILE    one of the comets of that file, known by its\n"
    "                                designation (C/1995 O1, 2P), so renamed comets count\n"
    "  --on YYYY-MM-DD[THH:MM]       the moment, in UT (0 h when no time is given);\n"
    "                                now when not given\n";
constexpr std::string_view generalUsage =
    "  varnel-comets COMMAND -h | --help\n"
    "      Print the help of one command.\n"
    "  varnel-comets -h | --help\n"
    "  varnel-comets -V | --version\n";
constexpr std::string_view usageNotes =
    "An ELEMENT_LIST or FILE given as - is read from standard input (at most 64 MiB).\n"
    "-- ends the options: what follows is a file, even when it begins with -.\n";

// The usage of `command`, or of every command when it is empty.
std::string usageOf(std::string_view command) {
    const std::pair<std::string_view, std::string_view> usages[] = {
        {"convert", convertUsage}, {"fetch", fetchUsage}, {"list", listUsage}};
    std::string text = "Usage:\n";
    for (const auto& [name, usage] : usages) {
        if (command.empty() || name == command) {
            text += usage;
        }
    }
    if (command.empty()) {
        text += generalUsage;
    }
    text += criteriaUsage;
    text += usageNotes;
    return text;
}

struct Io {
    std::ostream& out;
    std::ostream& err;
    std::string_view command;  // empty until one is known

    int fail(const std::string& message) const {
        err << "varnel-comets: " << message << '\n';
        return exit_status::failed;
    }
    int usage(const std::string& message) const {
        err << "varnel-comets: " << message << '\n' << usageOf(command);
        return exit_status::usage;
    }
    int help() const { return print("The help", usageOf(command)); }
    // Help and version to standard output; a closed or full one is reported like a
    // listing that could not be written.
    int print(std::string_view what, const std::string& text) const {
        errno = 0;
        out << text << std::flush;
        if (!out) {
            return fail(file_messages::cannotWriteStandardOutput(what, errno).description);
        }
        return exit_status::ok;
    }
};

// Splits "--name value" options from positional arguments. -h or --help anywhere before
// "--" asks for the command's help, whatever else is wrong with the line.
struct Arguments {
    std::vector<std::string> positional;
    std::vector<std::pair<std::string, std::string>> options;
    std::vector<std::string> flags;
    bool help = false;
    std::string error;  // the first thing wrong, if any
};

bool isOption(const std::string& arg) {
    return arg.size() >= 2 && arg[0] == '-';
}

Arguments parseArguments(const std::vector<std::string>& args, std::size_t first,
                         const std::vector<std::string_view>& valueOptions,
                         const std::vector<std::string_view>& flagOptions) {
    Arguments a;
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
        if (const auto eq = arg.find('='); eq != std::string::npos && arg.rfind("--", 0) == 0) {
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
                    noteError("the option " + visibleText(name) + " needs a value.");
                    continue;
                }
                value = args[++i];
            }
            a.options.emplace_back(name, *value);
        } else {
            noteError("unknown option " + visibleText(arg) + ".");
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

// The same, piece by piece: a local file is read a mebibyte at a time, whatever its
// size; standard input is read whole under its cap.
Result<std::unique_ptr<InputChunks>> openInput(const std::string& path) {
    if (path != "-") {
        return openFileChunks(path);
    }
    auto bytes = readStandardInput();
    if (!bytes.ok()) {
        return bytes.failure();
    }
    return memoryChunks(std::move(bytes.value()));
}

// The value options of a command with those of the criteria.
std::vector<std::string_view> withCriteria(std::vector<std::string_view> options) {
    options.insert(options.end(), std::begin(criteriaOptionNames), std::end(criteriaOptionNames));
    return options;
}

// The criteria of a command line, with the comets of --same-comets-as read.
struct CommandCriteria {
    ChosenCriteria chosen;
    std::string sameCometsPath;
};

// Fills `table` with the comets of `bytes`, read from `path`, as a comet file or as an
// element list; a damaged comet file is told on stderr and gives the comets it holds.
void readTable(const std::string& bytes, bool asComets, const std::string& path, CometTable& table,
               const Io& io) {
    if (!asComets) {
        importElementText(bytes, table);
        return;
    }
    CometFileState state;
    const LoadReport report = loadCometFile(bytes, table, state);
    if (!report.ok()) {
        io.err << "varnel-comets: "
               << (path == "-" ? describeStandardInputLoadProblem(report)
                               : describeLoadProblem(report, path))
               << '\n';
    }
}

// The comets of a comet file, or of an element list, for --same-comets-as.
Result<std::shared_ptr<CometTable>> readSameComets(const std::string& path, const Io& io) {
    auto bytes = readInput(path);
    if (!bytes.ok()) {
        return bytes.failure();
    }
    auto comets = std::make_shared<CometTable>();
    readTable(bytes.value(), looksLikeCometFile(bytes.value()), path, *comets, io);
    if (comets->Count() == 0) {
        io.err << "varnel-comets: \"" << visibleText(path)
               << "\" holds no comets, so no comet is the same as one of them.\n";
    }
    return comets;
}

// Reads the criteria options of `a`; on a usage error or an unreadable file of
// --same-comets-as the exit status. `input` is the command's own input, if it reads one.
std::optional<int> readCriteria(const Arguments& a, const Io& io, CommandCriteria& into,
                                std::string_view input = {}) {
    CriteriaFromOptions parsed = criteriaFromOptions(a.options);
    if (!parsed.error.empty()) {
        return io.usage(parsed.error);
    }
    into.chosen = std::move(parsed.chosen);
    if (into.chosen.sameCometsAs == "-" && input == "-") {
        return io.usage("the standard input can be read only once; give --same-comets-as a file.");
    }
    if (into.chosen.sameCometsAs) {
        into.sameCometsPath = *into.chosen.sameCometsAs;
        auto comets = readSameComets(into.sameCometsPath, io);
        if (!comets.ok()) {
            return io.fail(comets.failure().description);
        }
        into.chosen.criteria.sameCometsAs = std::move(comets.value());
    }
    return std::nullopt;
}

// The rows of `table` that meet the criteria, all of them without criteria. Comets that
// could not be judged and comets of --same-comets-as that the list lacks are told on
// stderr.
std::vector<std::int32_t> chooseComets(const CometTable& table, const CommandCriteria& c,
                                       const Io& io) {
    Selector selector(c.chosen.criteria, c.chosen.momentTt);
    const TableSelection chosen = selectRows(table, selector);
    if (chosen.unjudged.count() > 0) {
        io.err << "varnel-comets: " << chosen.unjudged.message() << '\n';
    }
    const auto missing = selector.sameCometsNotFound();
    if (!missing.empty()) {
        io.err << "varnel-comets: " << describeNotInList(missing, c.sameCometsPath) << '\n';
    }
    return chosen.matchingRows;
}

// The criteria applied to comets as they stream by, with what the table path tells
// on stderr: the comets that could not be judged, and those of --same-comets-as that
// the list lacks.
class StreamedChoice {
  public:
    explicit StreamedChoice(const CommandCriteria& c)
        : criteria_(c), selector_(c.chosen.criteria, c.chosen.momentTt) {}

    bool any() const { return criteria_.chosen.any; }

    bool chosen(const CometTexts& comet) {
        if (!any()) {
            return true;
        }
        const Verdict verdict = selector_.judge(comet.name, comet.cells);
        if (!verdict.matches && !verdict.unusable.empty()) {
            unjudged_.add(trimSpaces(nameWithoutFill(comet.name)), verdict.unusable);
        }
        return verdict.matches;
    }

    void tell(const Io& io) const {
        if (unjudged_.count() > 0) {
            io.err << "varnel-comets: " << unjudged_.message() << '\n';
        }
        const auto missing = selector_.sameCometsNotFound();
        if (!missing.empty()) {
            io.err << "varnel-comets: " << describeNotInList(missing, criteria_.sameCometsPath)
                   << '\n';
        }
    }

  private:
    const CommandCriteria& criteria_;
    Selector selector_;
    UnjudgedComets unjudged_;
};

// Writes the comets of the element list in `input` that meet the criteria to `output`,
// as they are read; the cells that are not numbers go to stderr, one line each for the
// first thousand, and with criteria how many were written.
int writeChosenComets(InputChunks& input, bool trimNames, const std::string& output, bool strict,
                      const CommandCriteria& criteria, const Io& io) {
    auto sink = SaveFileSink::open(output);
    if (!sink.ok()) {
        return io.fail(sink.failure().description);
    }
    StreamedChoice choice(criteria);
    const ConvertReport report = convertElementList(
        input, trimNames, [&](const CometTexts& comet) { return choice.chosen(comet); }, strict,
        *sink.value());
    if (report.failure) {
        return io.fail(report.failure->description);
    }
    choice.tell(io);
    for (const CellProblem& p : report.cellProblems) {
        io.err << "varnel-comets: " << describeCellProblem(p) << '\n';
    }
    if (report.cellProblems.unlisted() > 0) {
        io.err << "varnel-comets: " << describeUnlistedCellProblems(report.cellProblems.unlisted())
               << '\n';
    }
    if (report.strictRefused) {
        return io.fail("nothing was written to \"" + visibleText(output) +
                       "\" because of --strict.");
    }
    if (criteria.chosen.any) {
        io.err << "varnel-comets: wrote " << report.written << " of " << report.read
               << " comets to \"" << visibleText(output) << "\".\n";
    }
    return exit_status::ok;
}

int convert(const std::vector<std::string>& args, const Io& io) {
    const Arguments a = parseArguments(args, 1, withCriteria({}), {"--strict"});
    if (a.help) {
        return io.help();
    }
    if (!a.error.empty()) {
        return io.usage(a.error);
    }
    if (a.positional.size() != 2) {
        return io.usage("convert takes an element list and an output file.");
    }
    // As cp does: writing the comet file over the list being read would lose the list.
    const std::string& input = a.positional[0];
    const std::string& output = a.positional[1];
    const auto read = input == "-" ? identityOfStandardInput() : identityOf(input);
    if (read && read == identityOf(output)) {
        return io.fail(file_messages::outputIsInput(output).description);
    }
    CommandCriteria criteria;
    if (auto status = readCriteria(a, io, criteria, input)) {
        return *status;
    }
    auto list = openInput(input);
    if (!list.ok()) {
        return io.fail(list.failure().description);
    }
    return writeChosenComets(*list.value(), /*trimNames=*/false, output, hasFlag(a, "--strict"),
                             criteria, io);
}

int fetch(const std::vector<std::string>& args, const Io& io) {
    const Arguments a =
        parseArguments(args, 1, withCriteria({"--url"}), {"--strict", "--elements-only"});
    if (a.help) {
        return io.help();
    }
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
    CommandCriteria criteria;
    if (auto status = readCriteria(a, io, criteria)) {
        return *status;
    }
    if (elementsOnly && criteria.chosen.any) {
        return io.usage("--elements-only saves the whole list; it takes no criteria.");
    }
    const std::string url = optionValue(a, "--url").value_or(elementListUrl);
    const std::string& output = a.positional[0];
    NetworkSession network;
    auto body = fetchElementList(network.client(), url);
    if (!body.ok()) {
        return io.fail(body.failure().description);
    }
    if (elementsOnly) {
        auto sink = SaveFileSink::open(output);
        if (!sink.ok()) {
            return io.fail(sink.failure().description);
        }
        const std::string_view bytes = body.value();
        bool written = true;
        for (std::size_t at = 0; written && at < bytes.size(); at += SlicedWriter::sliceSize) {
            written = sink.value()->write(bytes.substr(at, SlicedWriter::sliceSize));
        }
        if (!written || !sink.value()->commit()) {
            return io.fail(sink.value()->failureDescription());
        }
        return exit_status::ok;
    }
    const auto list = memoryChunks(std::move(body.value()));
    return writeChosenComets(*list, /*trimNames=*/true, output, hasFlag(a, "--strict"), criteria,
                             io);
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

// list --sort: sorting needs every row, so the comets are read into a table first.
int listSorted(const std::string& path, const std::string& kind, ListFormat format,
               const std::string& sortHeading, bool ephemeris, bool reverse,
               const CommandCriteria& criteria, const Io& io) {
    auto bytes = readInput(path);
    if (!bytes.ok()) {
        return io.fail(bytes.failure().description);
    }
    CometTable table;
    const bool asComets = kind.empty() ? looksLikeCometFile(bytes.value()) : kind == "comets";
    readTable(bytes.value(), asComets, path, table, io);
    CometTable chosen;
    if (criteria.chosen.any) {
        for (std::int32_t i : chooseComets(table, criteria, io)) {
            chosen.Add() = *table.Item(i);
        }
    }
    const CometTable& shown = criteria.chosen.any ? chosen : table;
    Listing listing = listingOf(shown);
    if (ephemeris) {
        addEphemerisColumns(listing, shown, ObservingMoment(criteria.chosen.momentTt));
    }
    const auto column = columnHeaded(listing, sortHeading);
    if (!column) {
        return io.usage("--sort takes a heading of the listing: " + headingList(listing) + "; \"" +
                        visibleText(sortHeading) + "\" is none of them.");
    }
    sortListing(listing, *column, reverse);
    // A full disk or a file size limit is met at a flush, inside the listing or at
    // its end; errno still holds the cause when the stream reports it.
    errno = 0;
    printListing(listing, format, io.out);
    io.out.flush();
    if (!io.out) {
        return io.fail(file_messages::cannotWriteStandardOutput("The list", errno).description);
    }
    return exit_status::ok;
}

int list(const std::vector<std::string>& args, const Io& io) {
    const Arguments a = parseArguments(args, 1, withCriteria({"--format", "--as", "--sort"}),
                                       {"--ephemeris", "--reverse"});
    if (a.help) {
        return io.help();
    }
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
    const auto sortHeading = optionValue(a, "--sort");
    if (hasFlag(a, "--reverse") && !sortHeading) {
        return io.usage("--reverse turns the order of --sort round; give --sort HEADING too.");
    }
    const std::string& path = a.positional[0];
    CommandCriteria criteria;
    if (auto status = readCriteria(a, io, criteria, path)) {
        return *status;
    }
    if (sortHeading) {
        return listSorted(path, kind, *format, *sortHeading, hasFlag(a, "--ephemeris"),
                          hasFlag(a, "--reverse"), criteria, io);
    }
    auto opened = openInput(path);
    if (!opened.ok()) {
        return io.fail(opened.failure().description);
    }
    InputChunks& input = *opened.value();
    bool asComets = kind == "comets";
    if (kind.empty()) {
        // The first piece holds the first record, by which a comet file is told.
        auto start = input.next();
        if (!start.ok()) {
            return io.fail(start.failure().description);
        }
        asComets = looksLikeCometFile(start.value());
    }
    const bool ephemeris = hasFlag(a, "--ephemeris");
    const ObservingMoment moment(criteria.chosen.momentTt);
    ListingPrinter printer(cometColumns(ephemeris), *format, io.out);
    std::vector<ListingCell> row;
    LoadReport report;
    std::optional<StreamedChoice> choice;
    // One pass over the comets, or two when the columns are aligned to their widest
    // text; what a pass could not judge is told once, after the last.
    auto pass = [&](bool measuring) -> std::optional<Failure> {
        if (auto failure = input.rewind()) {
            return failure;
        }
        choice.emplace(criteria);
        const auto visit = [&](std::int64_t, const CometTexts& comet) {
            if (!choice->chosen(comet)) {
                return true;
            }
            fillListingRow(row, comet);
            if (ephemeris) {
                addEphemerisCells(row, comet.cells, moment);
            }
            if (measuring) {
                printer.measure(row);
            } else {
                printer.print(row);
            }
            return static_cast<bool>(io.out);
        };
        if (!asComets) {
            return forEachElementComet(input, /*trimNames=*/false, visit);
        }
        // Without criteria, which judge one comet after the other, the records are
        // listed by several threads at once.
        auto read = choice->any()
                        ? forEachCometRecord(input, visit)
                        : passOverCometRecords(input, printer, measuring,
                                               ephemeris ? std::optional(moment) : std::nullopt);
        if (!read.ok()) {
            return read.failure();
        }
        report = read.value();
        return std::nullopt;
    };
    if (printer.needsMeasuring()) {
        if (auto failure = pass(true)) {
            return io.fail(failure->description);
        }
    }
    // A full disk or a file size limit is met at a write, inside the listing or at its
    // end; errno still holds the cause when the stream reports it.
    errno = 0;
    printer.begin();
    const auto failure = pass(false);
    printer.end();
    if (failure) {
        return io.fail(failure->description);
    }
    if (asComets && !report.ok()) {
        io.err << "varnel-comets: "
               << (path == "-" ? describeStandardInputLoadProblem(report)
                               : describeLoadProblem(report, path))
               << '\n';
    }
    choice->tell(io);
    if (!io.out) {
        return io.fail(file_messages::cannotWriteStandardOutput("The list", errno).description);
    }
    return exit_status::ok;
}

}  // namespace

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Io io{out, err, {}};
    if (args.empty()) {
        return io.usage("no command given.");
    }
    const std::string& first = args[0];
    if (first == "--help" || first == "-h") {
        return io.print("The help",
                        "varnel-comets: prepares comets for the Varnel handheld planetarium.\n\n" +
                            usageOf({}));
    }
    if (first == "--version" || first == "-V") {
        return io.print("The version", versionText("varnel-comets"));
    }
    if (first == "help") {
        // "help COMMAND" is COMMAND's help; plain "help" is everything.
        if (args.size() > 1) {
            return runCli({args[1], "--help"}, out, err);
        }
        return runCli({"--help"}, out, err);
    }
    if (isOption(first)) {
        return io.usage("unknown option " + visibleText(first) + "; the command comes first.");
    }
    using Runner = int (*)(const std::vector<std::string>&, const Io&);
    const std::pair<std::string_view, Runner> runners[] = {
        {"convert", convert}, {"fetch", fetch}, {"list", list}};
    for (const auto& [name, run] : runners) {
        if (name == first) {
            io.command = name;
            return run(args, io);
        }
    }
    return io.usage("unknown command \"" + visibleText(first) + "\".");
}

}  // namespace varnel
