#pragma once

#include <string>
#include <vector>

namespace varnel::test {

struct ProcessResult {
    int exitStatus = -1;  // -1 when the program did not exit normally
    std::string out;
    std::string err;
};

// Runs a program with arguments (no shell), its standard input read from `input`, and
// collects what it printed.
ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input = "/dev/null");

}  // namespace varnel::test
