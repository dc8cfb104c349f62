#include "support/run_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/temp_dir.h"

extern char** environ;

namespace varnel::test {

namespace {

// Lowers the soft limit of `resource` to `value` unless it is 0; the limit it had.
rlimit lowerLimit(int resource, rlim_t value) {
    rlimit own{};
    getrlimit(resource, &own);
    if (value != 0) {
        rlimit limited = own;
        limited.rlim_cur = value;
        setrlimit(resource, &limited);
    }
    return own;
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

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);

    ProcessResult result;
    pid_t pid = 0;
    // The child takes the limits with it; the test's own are back at once.
    const rlimit ownSize = lowerLimit(RLIMIT_FSIZE, options.fileSizeLimit);
    const rlimit ownSpace = lowerLimit(RLIMIT_AS, options.addressSpaceLimit);
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    setrlimit(RLIMIT_FSIZE, &ownSize);
    setrlimit(RLIMIT_AS, &ownSpace);
    if (spawned == 0) {
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.peakResidentKiB = usage.ru_maxrss;
    }
    posix_spawn_file_actions_destroy(&actions);
    result.out = options.output.empty() ? readBytes(outPath) : std::string();
    result.err = readBytes(errPath);
    return result;
}

}  // namespace varnel::test
