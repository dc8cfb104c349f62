#pragma once

// What the tests of the atomic sink share: a whole write, and a child process to run
// a write in as another user or in namespaces of its own.

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "files/save_file_sink.h"

namespace varnel::test {

// Writes `bytes` through the sink and commits; the failure's sentence, or "".
inline std::string writeThrough(
    const std::string& path, std::string_view bytes,
    SaveFileSink::Temporary temporary = SaveFileSink::Temporary::namelessWherePossible) {
    auto sink = SaveFileSink::open(path, temporary);
    if (!sink.ok()) {
        return sink.failure().description;
    }
    Result<void> written = sink.value()->write(bytes);
    if (written.ok()) {
        written = sink.value()->commit();
    }
    return written.ok() ? "" : written.failure().description;
}

inline bool isLink(const std::string& path) {
    return std::filesystem::is_symlink(std::filesystem::symlink_status(path));
}

// Runs `body` in a child process and gives back what it returned. As root the child
// first becomes nobody (uid and gid 65534), for whom permissions count.
inline std::string inChild(const std::function<std::string()>& body, bool asNobody) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return "no pipe";
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        if (asNobody && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
            _exit(2);
        }
        const std::string result = body();
        const ssize_t ignored = write(pipeEnds[1], result.data(), result.size());
        (void)ignored;
        _exit(0);
    }
    close(pipeEnds[1]);
    std::string result;
    char buffer[512];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        result.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? result : "the child failed";
}

// What a child returns, followed by the reason, when it could not make the mounts its
// test needs; the test is skipped with that reason.
inline constexpr std::string_view noMount = "no mount: ";

inline std::string noMountBecause(const std::string& what, int error) {
    return std::string(noMount) + what + " (" + std::strerror(error) + ")";
}

// In a child: a mount namespace of its own, whose mounts stay in it. "" once it has one,
// or noMount and why not.
inline std::string privateMountNamespace() {
    if (unshare(CLONE_NEWNS) != 0) {
        const int error = errno;
        return noMountBecause(error == EPERM ? "a mount namespace of its own needs root"
                                             : "no mount namespace of its own",
                              error);
    }
    // Private from the root down, so that nothing mounted here shows outside. That takes
    // "/" being a mount point, which it is not in a chroot made in a folder.
    if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        const int error = errno;
        return noMountBecause(error == EINVAL ? "\"/\" is not a mount point here (a chroot?), so "
                                                "a mount namespace cannot keep its mounts private"
                                              : "the mounts of the namespace could not be made "
                                                "private",
                              error);
    }
    return "";
}

// The reason a child gave for not making its mounts; nothing when it made them.
inline std::optional<std::string> whyNoMount(const std::string& result) {
    if (!result.starts_with(noMount)) {
        return std::nullopt;
    }
    return result.substr(noMount.size());
}

}  // namespace varnel::test
