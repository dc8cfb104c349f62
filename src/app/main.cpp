// The editor's entry: the help or the version on the console, or else the window.
#include <QApplication>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/application_setup.h"
#include "app/command_line.h"
#include "app/form1.h"
#include "files/file_messages.h"
#include "files/process_start.h"

namespace {

// The help or the version on the console; a full or closed standard output is told.
int printAndExit(std::string_view what, const std::string& text) {
    errno = 0;
    std::cout << text << std::flush;
    if (!std::cout) {
        std::cerr << "varnel-comet-editor: "
                  << varnel::file_messages::cannotWriteStandardOutput(what, errno).description
                  << '\n';
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    // A file size limit fails a write, which is reported, instead of killing the window
    // and its table without a word.
    const std::vector<std::string> args = varnel::startProcess(argc, argv);

    // Answered before QApplication exists: it would connect to a display first.
    switch (varnel::editorStartFor(args)) {
        case varnel::EditorStart::help:
            return printAndExit("The help", varnel::editorHelpText());
        case varnel::EditorStart::version:
            return printAndExit("The version", varnel::editorVersionText());
        case varnel::EditorStart::window:
            break;
    }

    QApplication app(argc, argv);
    varnel::setUpApplication();

    int status = 0;
    {
        varnel::Form1 window;
        if (const auto file = varnel::editorFileFor(args)) {
            window.openFileOnceShown(*file);
        }
        window.show();
        status = QApplication::exec();
    }
    // The window is gone and every file it wrote is on disk. Destroying the application
    // object would now wait for any host name look-up that a cancelled or abandoned
    // download left running, until the system's resolver gives up as well: seconds,
    // with a slow name server up to a minute, with no window left to show for it.
    // Nothing remains to be done, so the process ends here.
    std::fflush(nullptr);
    std::_Exit(status);
}
