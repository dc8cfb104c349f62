// The editor's arguments read, and the texts of its --help and --version.
#include "app/command_line.h"

#include "base/about.h"

namespace varnel {

// Reads the arguments in two independent passes, one choosing between help, version and window,
// the other finding the file to open, and supplies the texts to print. Both passes end the options
// at "--", so what follows it can only be a file. The arguments must come without the program's
// name, which editorFileFor would otherwise return as the file.
EditorStart editorStartFor(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (arg == "--") {
            break;
        }
        // The first match decides, so "-V -h" gives the version.
        if (arg == "-h" || arg == "--help") {
            return EditorStart::help;
        }
        if (arg == "-V" || arg == "--version") {
            return EditorStart::version;
        }
    }
    return EditorStart::window;
}

std::optional<std::string> editorFileFor(const std::vector<std::string>& args) {
    bool optionsEnded = false;
    for (const std::string& arg : args) {
        if (!optionsEnded && arg == "--") {
            // Only the first "--" is dropped; a second one is taken as a file name.
            optionsEnded = true;
        } else if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            // An empty argument or a lone "-" is too short to be an option and counts as the file.
            // "-x a.txt" gives "a.txt", while "-- -x" gives "-x".
            return arg;
        }
    }
    return std::nullopt;
}

std::string editorHelpText() {
    return "Usage: varnel-comet-editor [FILE]\n"
           "       varnel-comet-editor -h | --help | -V | --version\n"
           "Opens the window of the Varnel Comet Editor: load the comet element list of\n"
           "the Minor Planet Center (Soft01Cmt.txt) or a Varnel comet file, tick comets and\n"
           "write them as a Varnel comet file for the handheld planetarium.\n"
           "A FILE is opened in the window as an element list or as a comet file, by what\n"
           "it holds, as \"Open Soft01Cmt file\" or \"Open Varnel File\" would open it.\n"
           "Other options, and files after the first, are ignored.\n"
           "  -h, --help     print this help and exit\n"
           "  -V, --version  print the version and the licence and exit\n"
           "varnel-comets does the same from the command line; see varnel-comets --help.\n";
}

std::string editorVersionText() {
    return versionText("varnel-comet-editor");
}

}  // namespace varnel
