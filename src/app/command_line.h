#pragma once

#include <string>
#include <vector>

namespace varnel {

// The window reads no command line; it only answers --help and --version, and does so
// before any window or display connection exists, so both work on a bare console.
enum class EditorStart { window, help, version };

// What to do for these arguments (the program name left out). The first of -h, --help,
// -V or --version before "--" decides; everything else is ignored.
EditorStart editorStartFor(const std::vector<std::string>& args);

// The text printed for --help and for --version.
std::string editorHelpText();
std::string editorVersionText();

}  // namespace varnel
