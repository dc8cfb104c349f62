// varnel-comets' dispatch: the command named first, its arguments, and the usage.
#include "cli/cli.h"

#include <new>
#include <string_view>
#include <utility>

#include "base/about.h"
#include "cli/arguments.h"
#include "cli/command_io.h"
#include "cli/convert_commands.h"
#include "cli/list_command.h"
#include "cli/plan_command.h"
#include "cli/usage.h"
#include "text/visible_text.h"

namespace varnel {

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           bool outIsTerminal, bool errIsTerminal) {
    // The command stays empty until a runner matches, so a usage error raised before that points
    // to the program's general help.
    Io io{out, err, {}, outIsTerminal, errIsTerminal};
    if (args.empty()) {
        return io.usage("no command given.");
    }
    const std::string& first = args[0];
    if (first == "--help" || first == "-h") {
        return io.print("The help", programHelp());
    }
    if (first == "--version" || first == "-V") {
        return io.print("The version", versionText("varnel-comets"));
    }
    if (first == "help") {
        // "help COMMAND" is COMMAND's help; plain "help" is everything.
        if (args.size() > 1) {
            // Turns the line round: "help list" runs as "list --help". The recursion ends for
            // "help help" too, which becomes "--help --help" and prints the general help.
            return runCli({args[1], "--help"}, out, err);
        }
        return runCli({"--help"}, out, err);
    }
    // Stands after the help and version tests, since those spellings are options by this test as
    // well.
    if (isOption(first)) {
        return io.usage("unknown option " + visibleText(first) + "; the command comes first.");
    }
    using Runner = int (*)(const std::vector<std::string>&, const Io&);
    const std::pair<std::string_view, Runner> runners[] = {
        {"convert", runConvert}, {"fetch", runFetch}, {"list", runList}, {"plan", runPlan}};
    for (const auto& [name, run] : runners) {
        if (name == first) {
            // Set before the runner starts, because io.help() looks up the usage by this name and
            // io.usage() puts it in its hint. The name is still args[0] in what the runner gets,
            // so runners parse from index 1.
            io.command = name;
            try {
                return run(args, io);
            } catch (const std::bad_alloc&) {
                // What was being made is freed by now, so the sentence has room.
                return io.fail(
                    "There was not enough memory to finish; a file that was being "
                    "written was left as it was.");
            }
        }
    }
    return io.usage("unknown command " + quotedText(first) + ".");
}

}  // namespace varnel
