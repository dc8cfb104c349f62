#pragma once

#include <string>
#include <vector>

namespace varnel::test {

struct ProcessResult {
    int exitStatus = -1;  // -1 when the program did not exit normally
    std::string out;
    std::string err;
    long peakResidentKiB = 0;  // the program's largest resident set
};

struct ProcessOptions {
    std::string input = "/dev/null";
    // Where standard output goes (such as /dev/full); empty: collected in `out`.
    std::string output;
    // The file size limit in bytes for the program (ulimit -f); 0: the test's own.
    unsigned long fileSizeLimit = 0;
    // The address space the program may take, in bytes; 0: the test's own. A program
    // that would take more fails its allocations instead of the machine's memory.
    unsigned long addressSpaceLimit = 0;
};

// Runs a program with arguments (no shell), its standard input read from `input`, and
// collects what it printed.
ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input = "/dev/null");
ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                         const ProcessOptions& options);

}  // namespace varnel::test
