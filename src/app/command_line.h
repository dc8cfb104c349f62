// The editor's own command line: --help, --version, or the file to open in the window.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace varnel {

// The window answers --help and --version before any window or display connection
// exists, so both work on a bare console; otherwise it opens, with the file named, if
// any, as a file manager's "Open with" names it.
enum class EditorStart { window, help, version };

// What to do for these arguments (the program name left out). The first of -h, --help,
// -V or --version before "--" decides; other options are ignored.
EditorStart editorStartFor(const std::vector<std::string>& args);

// The file to open in the window: the first argument that is not an option, or the
// first after "--". Later ones are ignored.
std::optional<std::string> editorFileFor(const std::vector<std::string>& args);

// The text printed for --help and for --version.
std::string editorHelpText();
std::string editorVersionText();

}  // namespace varnel
