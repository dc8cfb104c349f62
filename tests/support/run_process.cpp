#include "support/run_process.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/temp_dir.h"

extern char** environ;

namespace varnel::test {

namespace {

// Lowers the soft limit of `resource` to `value` unless it is 0. Called in the child
// between fork and exec, so only system calls.
void lowerLimit(int resource, rlim_t value) {
    rlimit limit{};
    if (value != 0 && getrlimit(resource, &limit) == 0) {
        limit.rlim_cur = value;
        setrlimit(resource, &limit);
    }
}

// Opens `path` as descriptor `fd` of the child; false when it cannot.
bool openAs(int fd, const char* path, int flags) {
    const int opened = ::open(path, flags, 0600);
    if (opened < 0) {
        return false;
    }
    if (opened != fd) {
        if (::dup2(opened, fd) < 0) {
            return false;
        }
        ::close(opened);
    }
    return true;
}

}  // namespace

ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input) {
    ProcessOptions options;
    options.input = input;
    return runProcess(program, args, options);
}

ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                         const ProcessOptions& options) {
    TempDir dir;
    const std::string& input = options.input;
    const std::string outPath = options.output.empty() ? dir.file("stdout") : options.output;
    const std::string errPath = dir.file("stderr");

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);

    ProcessResult result;
    // The limits are the child's alone: lowered in the parent, they would apply to the
    // test's own address space while the child is made, and a large test could not make it.
    const pid_t pid = ::fork();
    if (pid == 0) {
        lowerLimit(RLIMIT_FSIZE, options.fileSizeLimit);
        lowerLimit(RLIMIT_AS, options.addressSpaceLimit);
        if (openAs(0, input.c_str(), O_RDONLY) &&
            openAs(1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC) &&
            openAs(2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC)) {
            ::execve(program.c_str(), argv.data(), environ);
        }
        ::_exit(127);
    }
    if (pid > 0) {
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.peakResidentKiB = usage.ru_maxrss;
    }
    result.out = options.output.empty() ? readBytes(outPath) : std::string();
    result.err = readBytes(errPath);
    return result;
}

}  // namespace varnel::test
