// Io's messages: each prefixed with the program's name and kept on one line for a terminal.
#include "cli/command_io.h"

#include <cerrno>

#include "cli/usage.h"
#include "files/file_messages.h"

namespace varnel {

namespace {

// A message box shows what a colon introduces on a line of its own; on a terminal a
// second line would lack the program's name, so it follows the colon on the first.
std::string oneLine(std::string message) {
    for (std::size_t at = message.find(":\n"); at != std::string::npos;
         at = message.find(":\n", at)) {
        message[at + 1] = ' ';
    }
    return message;
}

}  // namespace

void Io::tell(std::string_view message) const {
    err << "varnel-comets: " << message << '\n';
}

int Io::fail(const std::string& message) const {
    err << "varnel-comets: " << oneLine(message) << '\n';
    return exit_status::failed;
}

int Io::usage(const std::string& message) const {
    // What is wrong and where the help is: the whole usage would push the message
    // itself off a small terminal.
    err << "varnel-comets: " << message << "\nTry 'varnel-comets "
        << (command.empty() ? std::string() : std::string(command) + " ") << "--help'.\n";
    return exit_status::usage;
}

int Io::help() const {
    return print("The help", usageOf(command));
}

int Io::print(std::string_view what, const std::string& text) const {
    errno = 0;
    out << text << std::flush;
    if (!out) {
        return fail(file_messages::cannotWriteStandardOutput(what, errno).description);
    }
    return exit_status::ok;
}

}  // namespace varnel
