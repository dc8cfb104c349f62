// What a program's main asks of the system before anything else; its POSIX and Windows
// halves live in posix/ and windows/.
#pragma once

#include <string>
#include <vector>

namespace varnel {

// Readies the process for the file layer and returns its arguments after the program's
// name, file names as the file layer takes them (UTF-8 on Windows, whatever the code
// page). The standard input and output then carry bytes as they are (Windows would
// otherwise turn "\n" into "\r\n" and stop reading at a Ctrl-Z byte), and a file size
// limit fails a write, which is reported, instead of killing the program without a word.
std::vector<std::string> startProcess(int argc, char** argv);

}  // namespace varnel
