// varnel-comets convert and fetch: an element list written as a comet file, every comet
// or those the criteria choose.
#include "cli/convert_commands.h"

#include <memory>
#include <optional>
#include <string>

#include "cli/arguments.h"
#include "cli/comet_choice.h"
#include "cli/command_input.h"
#include "cli/observing_options.h"
#include "cli/option_needs.h"
#include "elements/download_elements.h"
#include "files/file_identity.h"
#include "files/save_file_sink.h"
#include "files/standard_output_sink.h"
#include "platform/network_session.h"
#include "recognition/input_checks.h"
#include "recognition/input_kind_messages.h"
#include "streams/comet_streams.h"
#include "streams/existing_output.h"
#include "text/visible_text.h"

namespace varnel {

namespace {

// What convert's and fetch's nights and moment act on: the criteria judged from a place,
// and those judged at a moment.
const std::vector<OptionNeed>& conversionNeeds() {
    // Built on the first call and kept, so the reference returned stays valid. --brightest is in
    // both lists, since it serves a choice judged from a place as well as one judged at a moment.
    static const std::vector<OptionNeed> needs =
        observingNeeds({"--visible", "--detectable", "--seen-brighter-than", "--brightest"},
                       {"--brighter-than", "--min-elongation", "--brightest"});
    return needs;
}

// A comet file is bytes that a terminal would take for commands of its own.
std::optional<int> refuseCometFileToTerminal(const std::string& output, const Io& io) {
    // Both halves are needed: a named file is fine on a terminal, and so is a standard output that
    // goes to a pipe or a file.
    if (namesStandardOutput(output) && io.outIsTerminal) {
        return io.fail(
            "a comet file is not written to a terminal: send the standard output to a file or "
            "a pipe, or give a file name as the output.");
    }
    return std::nullopt;
}

// The file `output` names, written atomically, or the standard output.
Result<std::unique_ptr<ByteSink>> openOutput(const std::string& output, std::string_view what,
                                             const Io& io) {
    // `what` names the content in the messages of a failed write. Both branches return the sink as
    // a ByteSink, so the callers write and commit without knowing which one they hold.
    if (namesStandardOutput(output)) {
        return std::unique_ptr<ByteSink>(std::make_unique<StandardOutputSink>(io.out, what));
    }
    auto file = SaveFileSink::open(output);
    if (!file.ok()) {
        return file.failure();
    }
    return std::unique_ptr<ByteSink>(std::move(file.value()));
}

// How messages name an output.
std::string outputName(const std::string& output) {
    // The standard output is named without quotes, which tells it apart from a file that happens
    // to have that name.
    return namesStandardOutput(output) ? "standard output" : quotedText(output);
}

std::string nothingChosen(const std::string& output) {
    return "No comet of the list meets the criteria, so nothing was written to " +
           outputName(output) + "; give --allow-empty to write a comet file of no comet.";
}

// How a conversion may write: `trimNames` is set by the command and the other three by flags.
// `strict` refuses the whole output over cell problems, `allowEmpty` lets a file of no comet be
// written, and `force` skips the look at what already lies at the output.
struct WriteRules {
    bool trimNames = false;
    bool strict = false;
    bool allowEmpty = false;
    bool force = false;
};

// The values follow the order of the struct's fields. All four are bool, so a field moved there
// without a change here would compile and swap their meanings.
WriteRules writeRulesOf(const Arguments& a, bool trimNames) {
    return {trimNames, hasFlag(a, "--strict"), hasFlag(a, "--allow-empty"), hasFlag(a, "--force")};
}

// Writes the comets of the element list in `input` that meet the criteria to `output`,
// as they are read; the cells that are not numbers go to stderr, one line each for the
// first thousand, and with criteria how many were written. Nothing is written from an
// input without comets, nor, unless allowed, a file of no comet. `subject` names the
// input in messages.
int writeChosenComets(InputChunks& input, const std::string& subject, const std::string& output,
                      const WriteRules& rules, const CometCriteria& criteria, const Io& io) {
    const bool trimNames = rules.trimNames;
    // Looks at the existing file before the output is opened, so a refusal leaves it untouched.
    // The standard output has no file to lose and skips the test.
    if (!rules.force && !namesStandardOutput(output)) {
        if (const auto inTheWay = elementListInTheWay(output)) {
            return io.fail(*inTheWay);
        }
    }
    // Opened before the list is converted, so an output that cannot be opened is reported without
    // reading through the list first.
    auto sink = openOutput(output, "The comet file", io);
    if (!sink.ok()) {
        return io.fail(sink.failure().description);
    }
    // Declared before the filter that is made from it, so it outlives the filter; its notes are
    // told once the conversion is over.
    StreamedChoice choice(criteria);
    const auto filter = conversionFilter(choice, input, trimNames);
    if (!filter.ok()) {
        return io.fail(filter.failure().description);
    }
    // An input without comets is refused whatever the flags say; --allow-empty lifts just the
    // second refusal, the one for a list whose comets all miss the criteria.
    const ConvertReport report =
        convertElementList(input, trimNames, filter.value(), rules.strict, *sink.value(),
                           {.withoutComets = true, .nothingChosen = !rules.allowEmpty});
    // A failed conversion and an input that is no list come first and end the command alone,
    // without notes on a choice or on cells that would distract from the cause.
    if (report.failure) {
        return io.fail(report.failure->description);
    }
    if (report.notAList) {
        return io.fail(input_kind_messages::noCometElements(subject, *report.notAList).description);
    }
    tellChoice(choice, io);
    // Told before the --strict refusal below, so that the user has already read which cells caused
    // it when the command says that nothing was written.
    for (const CellProblem& p : report.cellProblems) {
        io.tell(describeCellProblem(p));
    }
    // The count past the listed ones goes in a single line, so a list with thousands of bad cells
    // does not flood the terminal.
    if (report.cellProblems.unlisted() > 0) {
        io.tell(describeUnlistedCellProblems(report.cellProblems.unlisted()));
    }
    if (report.strictRefused) {
        return io.fail("nothing was written to " + outputName(output) + " because of --strict.");
    }
    if (report.nothingChosen) {
        return io.fail(nothingChosen(output));
    }
    // Without criteria a successful conversion says nothing here. With them the line reads, for 12
    // comets kept from 900, "wrote 12 of 900 comets to" and the output's name.
    if (criteria.any) {
        io.tell("wrote " + std::to_string(report.written) + " of " + std::to_string(report.read) +
                " comets to " + outputName(output) + ".");
    }
    return exit_status::ok;
}

}  // namespace

// Checks run from the line itself outward: its options, its count of files, the output against the
// input, the criteria with their file, and last the list. A mistake in the line is thus reported
// before any list is read or output opened.
int runConvert(const std::vector<std::string>& args, const Io& io) {
    const Arguments a = parseArguments(
        args, 1, withCriteria({}), withObservingFlags({"--strict", "--allow-empty", "--force"}));
    if (a.help) {
        return io.help();
    }
    if (!a.error.empty()) {
        return io.usage(a.error);
    }
    if (auto status = refuseMalformedCriteria(a, io)) {
        return *status;
    }
    // unmetNeed gives an empty text when no option lacks what it depends on; otherwise the text is
    // the sentence to print.
    if (const std::string unmet = unmetNeed(a, conversionNeeds()); !unmet.empty()) {
        return io.usage(unmet);
    }
    if (a.positional.size() != 2) {
        return io.usage("convert takes an element list and an output file.");
    }
    // As cp does: writing the comet file over the list being read would lose the list.
    const std::string& input = a.positional[0];
    const std::string& output = a.positional[1];
    // Identities are compared, not names, so "convert - list.txt < list.txt" can be caught
    // although the input is called "-". An input without an identity skips the comparison, or it
    // could pass for the same file as an output that has none either.
    const auto read = input == "-" ? identityOfStandardInput() : identityOf(input);
    if (read && !namesStandardOutput(output) && read == identityOf(output)) {
        return io.fail(outputIsOwnInput(subjectOf(input), output).description);
    }
    if (auto status = refuseCometFileToTerminal(output, io)) {
        return *status;
    }
    CometCriteria criteria;
    if (auto status = readCriteria(a, io, criteria, input)) {
        return *status;
    }
    tellPlaceUsed(criteria.observing, false, io);
    auto list = openInput(input);
    if (!list.ok()) {
        return io.fail(list.failure().description);
    }
    const std::string subject = subjectOf(input);
    // Judged on the opened input before writeChosenComets opens the output; the same input object
    // then goes on to be converted, so the check must not cost it any bytes.
    if (auto refusal = refuseCometFileInput(*list.value(), subject)) {
        return io.fail(refusal->description);
    }
    return writeChosenComets(*list.value(), subject, output, writeRulesOf(a, /*trimNames=*/false),
                             criteria, io);
}

// Goes from the line's checks to the download, then splits: --elements-only saves the bytes as
// they came, otherwise they are converted as convert does with a file. The output is opened after
// the download has been accepted, so a failed fetch leaves an existing file alone.
int runFetch(const std::vector<std::string>& args, const Io& io) {
    const Arguments a = parseArguments(
        args, 1, withCriteria({"--url"}),
        withObservingFlags({"--strict", "--elements-only", "--allow-empty", "--force"}));
    if (a.help) {
        return io.help();
    }
    if (!a.error.empty()) {
        return io.usage(a.error);
    }
    const bool elementsOnly = hasFlag(a, "--elements-only");
    // --strict judges the cells while converting, and --elements-only converts nothing, so the
    // pair could not be honoured.
    if (elementsOnly && hasFlag(a, "--strict")) {
        return io.usage("--strict and --elements-only cannot be used together.");
    }
    if (auto status = refuseMalformedCriteria(a, io)) {
        return *status;
    }
    if (const std::string unmet = unmetNeed(a, conversionNeeds()); !unmet.empty()) {
        return io.usage(unmet);
    }
    if (a.positional.size() != 1) {
        return io.usage("fetch takes one output file.");
    }
    CometCriteria criteria;
    // No input is named, because the list comes from the network; the standard input stays free
    // for --same-comets-as.
    if (auto status = readCriteria(a, io, criteria)) {
        return *status;
    }
    tellPlaceUsed(criteria.observing, false, io);
    // Has to wait for readCriteria, which is what sets `any`; a --same-comets-as file has been
    // read by then.
    if (elementsOnly && criteria.any) {
        return io.usage("--elements-only saves the whole list; it takes no criteria.");
    }
    if (elementsOnly && hasFlag(a, "--allow-empty")) {
        return io.usage("--allow-empty is for writing comets; --elements-only saves the list.");
    }
    const std::string url = optionValue(a, "--url").value_or(elementListUrl);
    const std::string& output = a.positional[0];
    // An element list is text and may be shown on a terminal, so just the comet file is refused
    // there, and before the download rather than after it.
    if (!elementsOnly) {
        if (auto status = refuseCometFileToTerminal(output, io)) {
            return *status;
        }
    }
    NetworkSession network;
    auto body = fetchElementList(network.client(), url);
    if (!body.ok()) {
        return io.fail(body.failure().description);
    }
    const std::string subject = input_kind_messages::downloadSubject(url);
    // A server may answer with a page that is no list; it is refused here, before either branch
    // opens the output.
    if (auto checked = refuseAsElementList(body.value(), subject); !checked.ok()) {
        return io.fail(checked.failure().description);
    }
    if (elementsOnly) {
        // The mirror of the test in writeChosenComets: there an element list must not be lost
        // under a comet file, here a comet file must not be lost under an element list. --force
        // lifts both.
        if (!hasFlag(a, "--force") && !namesStandardOutput(output) && isCometFileAlready(output)) {
            return io.fail(wouldReplaceCometFile(output));
        }
        auto sink = openOutput(output, "The element list", io);
        if (!sink.ok()) {
            return io.fail(sink.failure().description);
        }
        // The body goes out in slices, and its result covers the commit as well, so success is
        // returned only after both.
        const auto written = writeAndCommit(*sink.value(), body.value(), SlicedWriter::sliceSize);
        if (!written.ok()) {
            return io.fail(written.failure().description);
        }
        return exit_status::ok;
    }
    // The body is moved into the chunks and must not be used after this; the subject was made from
    // the address and does not depend on it.
    const auto list = memoryChunks(std::move(body.value()));
    // Names are trimmed for a download, whereas convert keeps those of a user's own file as they
    // stand.
    return writeChosenComets(*list, subject, output, writeRulesOf(a, /*trimNames=*/true), criteria,
                             io);
}

}  // namespace varnel
