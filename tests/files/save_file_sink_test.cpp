// The atomic sink on the file system as people meet it: links, long and odd names,
// files of other owners, folders and file systems that cannot be written.

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include "files/read_file.h"
#include "files/save_file_sink.h"
#include "sink_test_support.h"
#include "support/temp_dir.h"

using namespace varnel;
using test::inChild;
using test::isLink;
using test::noMount;
using test::noMountBecause;
using test::privateMountNamespace;
using test::readBytes;
using test::TempDir;
using test::whyNoMount;
using test::writeBytes;
using test::writeThrough;

// The link targets are relative, so they resolve from the folder that holds the link. A write to
// "link to link" goes by way of "link" to "real": the bytes must land there, and both links must
// stay links. A sink that renamed its new file over the path it was given would turn the link
// itself into an ordinary file.
TEST(SaveFileSink, FollowsLinksToTheFileTheyLeadToAndRefusesALoop) {
    TempDir dir;
    writeBytes(dir.file("real"), "old");
    std::filesystem::create_symlink("real", dir.file("link"));
    std::filesystem::create_symlink("link", dir.file("link to link"));
    // Nothing is called "made" yet, so a write through this link has to create the file that the
    // link names.
    std::filesystem::create_symlink("made", dir.file("dangling"));
    // These two lead to each other, and "self" leads to itself, so following them never reaches a
    // file and the system gives up with ELOOP.
    std::filesystem::create_symlink("b", dir.file("a"));
    std::filesystem::create_symlink("a", dir.file("b"));
    std::filesystem::create_symlink("self", dir.file("self"));

    EXPECT_EQ(writeThrough(dir.file("link to link"), "new"), "");
    EXPECT_EQ(readBytes(dir.file("real")), "new");
    EXPECT_TRUE(isLink(dir.file("link")) && isLink(dir.file("link to link")));

    EXPECT_EQ(writeThrough(dir.file("dangling"), "made"), "");
    EXPECT_EQ(readBytes(dir.file("made")), "made");
    EXPECT_TRUE(isLink(dir.file("dangling")));

    for (const char* loop : {"a", "self"}) {
        EXPECT_EQ(writeThrough(dir.file(loop), "x"),
                  "The file \"" + dir.file(loop) +
                      "\" could not be written: it is a symbolic link that leads round in a "
                      "loop (too many levels of symbolic links). Nothing was changed.");
        EXPECT_TRUE(isLink(dir.file(loop))) << loop;
    }
    // The whole list is compared in sorted order, so a temporary file left behind by a refused
    // write would show as one entry too many.
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"a", "b", "dangling", "link", "link to link",
                                                     "made", "real", "self"}));
}

// A temporary name built as a dot, the target's name, ".varnel-tmp-" and six characters is 19
// bytes longer than the target's. For these lengths that makes 267 to 274 bytes, more than the 255
// that common Linux file systems allow, so replacing such files depends on a shorter form.
TEST(SaveFileSink, ReplacesFilesWithNamesUpToTheLongestTheSystemAllows) {
    TempDir dir;
    for (std::size_t length : {248U, 249U, 252U, 255U}) {
        const std::string name(length, 'n');
        writeBytes(dir.file(name), "old");
        for (auto temporary :
             {SaveFileSink::Temporary::namelessWherePossible, SaveFileSink::Temporary::named}) {
            // This write takes the default mode in both rounds; the mode of the round goes to the
            // second write. Their contents differ, so each read shows that its own write arrived.
            EXPECT_EQ(writeThrough(dir.file(name), "new"), "") << length;
            EXPECT_EQ(readBytes(dir.file(name)), "new") << length;
            writeBytes(dir.file(name), "old");
            EXPECT_EQ(writeThrough(dir.file(name), "named", temporary), "") << length;
            EXPECT_EQ(readBytes(dir.file(name)), "named") << length;
        }
        EXPECT_EQ(dir.names(), std::vector<std::string>{name}) << length;
        // The listing above expects one name alone in the folder, so this file must go before the
        // next length is tried.
        std::filesystem::remove(dir.file(name));
    }
}

TEST(SaveFileSink, NamesItsTemporaryFileSoThatAPersonCanTellWhoseItIs) {
    TempDir dir;
    writeBytes(dir.file("Varnel Comets"), "old");
    const std::string longName(250, 'n');
    struct Case {
        std::string target;
        std::string temporaryStart;
    };
    // For the first target the start is 1 + 13 + 12 = 26 bytes, which makes 32 with the six that
    // follow. With 250 letters the same form would need 269 bytes, so the target's name is
    // dropped.
    const Case cases[] = {
        {"Varnel Comets", ".Varnel Comets.varnel-tmp-"},
        {longName, ".varnel-tmp-"},  // the target's name would make it too long
    };
    for (const Case& c : cases) {
        auto sink = SaveFileSink::open(dir.file(c.target), SaveFileSink::Temporary::named);
        ASSERT_TRUE(sink.ok()) << sink.failure().description;
        ASSERT_TRUE(sink.value()->write("part of a file").ok());
        const auto names = dir.names();
        // The two entries are the temporary file and "Varnel Comets" in both rounds, because the
        // long target does not exist before a commit. The leading dot sorts before "V", which puts
        // the temporary file at index 0.
        ASSERT_EQ(names.size(), 2u);
        EXPECT_EQ(names[0].substr(0, c.temporaryStart.size()), c.temporaryStart);
        EXPECT_EQ(names[0].size(), c.temporaryStart.size() + 6);
        sink.value().reset();  // no commit: the temporary file goes with the sink
        // The long target is missing here too: a sink that is dropped without a commit must not
        // create its target.
        EXPECT_EQ(dir.names(), std::vector<std::string>{"Varnel Comets"});
    }

    // Where nameless files exist, nothing is seen in the folder until the commit.
    auto sink = SaveFileSink::open(dir.file("Varnel Comets"));
    ASSERT_TRUE(sink.ok());
    ASSERT_TRUE(sink.value()->write("new").ok());
    // A named temporary file would show here as a second entry, in front of the target.
    EXPECT_EQ(dir.names(), std::vector<std::string>{"Varnel Comets"});
    ASSERT_TRUE(sink.value()->commit().ok());
    EXPECT_EQ(dir.names(), std::vector<std::string>{"Varnel Comets"});
    EXPECT_EQ(readBytes(dir.file("Varnel Comets")), "new");
}

// The writer is root and the old file belongs to uid and gid 65534, so a replacement that merely
// kept its creator's ownership would come out as root's and fail the checks.
TEST(SaveFileSink, KeepsTheOwnerGroupAndModeOfTheFileItReplaces) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can give a file to another owner";
    }
    TempDir dir;
    const std::string target = dir.file("comets");
    writeBytes(target, "old");
    ASSERT_EQ(chown(target.c_str(), 65534, 65534), 0);
    // 0604 lets others read but not the group, a mode that the usual umasks do not produce, so
    // finding it afterwards means it was carried over and did not arise by chance.
    ASSERT_EQ(chmod(target.c_str(), 0604), 0);
    EXPECT_EQ(writeThrough(target, "new"), "");
    struct stat st {};
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    // st_mode also holds the file type; the mask keeps the permission bits with setuid, setgid and
    // sticky.
    EXPECT_EQ(st.st_mode & 07777, 0604u);
    EXPECT_EQ(readBytes(target), "new");
}

TEST(SaveFileSink, WritesAndReadsNamesThatAreNotUtf8ByTheirBytes) {
    TempDir dir;
    // A lone 0xE9 byte is not valid UTF-8, though Linux accepts it in a file name. The name must
    // therefore pass through the sink and the reader without being converted.
    const std::string name = dir.file("old\xE9.bin");
    EXPECT_EQ(writeThrough(name, "comets"), "");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"old\xE9.bin"});
    const auto bytes = readFileBytes(name);
    ASSERT_TRUE(bytes.ok()) << bytes.failure().description;
    EXPECT_EQ(bytes.value(), "comets");
    // EF BF BD is U+FFFD, the character that a lossy conversion puts in place of a bad byte. If
    // the names were converted on the way, this one could be found instead of being reported
    // missing.
    EXPECT_EQ(readFileBytes(dir.file("old\xEF\xBF\xBD.bin")).failure().description,
              "The file \"" + dir.file("old\xEF\xBF\xBD.bin") + "\" does not exist.");
}

TEST(SaveFileSink, SaysThatAFileIsReplacedBesideItselfWhenItsFolderIsNotWritable) {
    TempDir dir;
    const std::string folder = dir.file("locked");
    std::filesystem::create_directory(folder);
    writeBytes(folder + "/comets", "old");
    // The file itself is writable for everyone, so the refusal below can come only from its
    // folder. That folder keeps read and search permission in 0555, which lets the child still
    // reach the file.
    ASSERT_EQ(chmod((folder + "/comets").c_str(), 0666), 0);
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    // The child may run as nobody, who needs search permission on this outer folder to get to
    // "locked" at all.
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);

    // Root passes over permission bits, so the write runs in a child that gives up root first.
    // Without root the child stays the same user, who owns the folder and is held back by 0555 as
    // well.
    const std::string replaced =
        inChild([&] { return writeThrough(folder + "/comets", "new"); }, true);
    EXPECT_EQ(replaced, "The file \"" + folder +
                            "/comets\" could not be replaced: a file is replaced by writing a "
                            "new one beside it, so its folder \"" +
                            folder +
                            "\" must be writable, and it is not. The file was left as "
                            "it was.");
    const std::string created = inChild([&] { return writeThrough(folder + "/new", "x"); }, true);
    EXPECT_EQ(created, "The file \"" + folder + "/new\" could not be created: its folder \"" +
                           folder + "\" is not writable.");
    // A file that may not be written is left alone, in a folder that could be written.
    ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
    // Renaming over a file needs write permission on the folder, not on the file. With the folder
    // now at 0777 the system would allow the replacement, so the refusal has to come from the sink
    // looking at the file's own mode.
    ASSERT_EQ(chmod((folder + "/comets").c_str(), 0444), 0);
    const std::string readOnly =
        inChild([&] { return writeThrough(folder + "/comets", "new"); }, true);
    EXPECT_EQ(readOnly, "The file \"" + folder +
                            "/comets\" is read-only, so it was not replaced. Nothing was changed.");
    EXPECT_EQ(readBytes(folder + "/comets"), "old");
    chmod(folder.c_str(), 0755);
    EXPECT_EQ(std::filesystem::exists(folder + "/new"), false);
}

namespace {

// In a child: a tmpfs of our own at `mountPoint`, in a mount namespace of our own, with
// the mount's `options`. "" once mounted, or noMount and why not.
std::string mountOwnTmpfs(const std::string& mountPoint, const char* options) {
    // The private namespace has to come before the mount; in the other order the tmpfs would be
    // mounted in the namespace shared with the rest of the system.
    if (std::string why = privateMountNamespace(); !why.empty()) {
        return why;
    }
    if (mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, options) != 0) {
        return noMountBecause("a tmpfs could not be mounted", errno);
    }
    return "";
}

}  // namespace

TEST(SaveFileSink, NamesAReadOnlyFileSystemAsTheCause) {
    TempDir dir;
    const std::string mountPoint = dir.file("mounted");
    std::filesystem::create_directory(mountPoint);
    // The child's text tells three outcomes apart: a noMount reason skips the test, "changed"
    // fails it, and anything else is compared with the expected sentence. The child keeps root,
    // since mounting needs it.
    const std::string message = inChild(
        [&]() -> std::string {
            if (std::string why = mountOwnTmpfs(mountPoint, nullptr); !why.empty()) {
                return why;
            }
            writeBytes(mountPoint + "/comets", "old");
            // The old file has to be written before this remount, which changes the flags of the
            // mounted tmpfs and keeps its contents.
            if (mount("tmpfs", mountPoint.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
                return noMountBecause("the tmpfs could not be made read-only", errno);
            }
            const std::string failed = writeThrough(mountPoint + "/comets", "new");
            // The file is read back inside the child because the mount exists in the child's
            // namespace alone; the parent sees just the empty folder.
            return readBytes(mountPoint + "/comets") == "old" ? failed : "changed";
        },
        false);
    if (const auto why = whyNoMount(message)) {
        GTEST_SKIP() << *why;
    }
    EXPECT_EQ(message, "The file \"" + mountPoint +
                           "/comets\" could not be written: it is on a file system that is "
                           "mounted read-only. Nothing was changed.");
}

TEST(SaveFileSink, NamesAFullDiskAsTheCauseAndKeepsTheSystemsNumberForIt) {
    TempDir dir;
    const std::string mountPoint = dir.file("small");
    std::filesystem::create_directory(mountPoint);
    const std::string told = inChild(
        [&]() -> std::string {
            if (std::string why = mountOwnTmpfs(mountPoint, "size=64k"); !why.empty()) {
                return why;
            }
            const std::string target = mountPoint + "/comets";
            writeBytes(target, "old");
            auto sink = SaveFileSink::open(target);
            if (!sink.ok()) {
                return sink.failure().description;
            }
            // 1 MiB is sixteen times the 64 KiB that the tmpfs can hold, so the data cannot fit.
            Result<void> written = sink.value()->write(std::string(1024 * 1024, 'c'));
            // Either step may be the one that reports the full disk; the test accepts both, as
            // long as one fails and the old contents survive.
            if (written.ok()) {
                written = sink.value()->commit();
            }
            if (written.ok() || readBytes(target) != "old") {
                return "written";
            }
            // A child can hand back nothing but text, so the error number travels in front of the
            // sentence and is compared as part of it.
            return std::to_string(written.failure().systemError) + " " +
                   written.failure().description;
        },
        false);
    if (const auto why = whyNoMount(told)) {
        GTEST_SKIP() << *why;
    }
    EXPECT_EQ(told, std::to_string(ENOSPC) + " The file \"" + mountPoint +
                        "/comets\" could not be written: the disk is full. The file on disk was "
                        "left as it was.");
}

TEST(SaveFileSink, AFileSizeLimitIsToldAsSuchAndSaysWhetherAFileWasThere) {
    TempDir dir;
    writeBytes(dir.file("old"), "an old file");
    for (const char* name : {"old", "new"}) {
        const std::string target = dir.file(name);
        const std::string message = inChild(
            [&] {
                // By default SIGXFSZ ends a process that writes past its limit. Ignored, it lets
                // the write fail with EFBIG, which the sink can then report.
                signal(SIGXFSZ, SIG_IGN);
                // The limit is 100 bytes and the write is 334, so it fails part-way. The limit is
                // set in the child so that the test process keeps its own, and it does not apply
                // to the pipe that carries the message back.
                rlimit limit{100, 100};
                setrlimit(RLIMIT_FSIZE, &limit);
                return writeThrough(target, std::string(334, 'c'));
            },
            false);
        EXPECT_EQ(message, "The file \"" + target +
                               "\" could not be written: the size limit for files was reached. " +
                               (name == std::string("old") ? "The file on disk was left as it was."
                                                           : "No file was created."));
    }
    EXPECT_EQ(readBytes(dir.file("old")), "an old file");
    // Neither a cut-off "new" nor a temporary file may remain after the two failures.
    EXPECT_EQ(dir.names(), std::vector<std::string>{"old"});
}

// Opening a pipe for reading normally blocks until someone opens it for writing. Nobody does here,
// so a reader that opened it in the ordinary way would hang this test instead of failing it.
TEST(ReadFileBytes, RefusesAPipeWithoutWaitingForAWriter) {
    TempDir dir;
    const std::string fifo = dir.file("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const auto bytes = readFileBytes(fifo);
    ASSERT_FALSE(bytes.ok());
    EXPECT_EQ(bytes.failure().description,
              "\"" + fifo +
                  "\" is not an ordinary file (it may be a device or a pipe), so it was not "
                  "opened.");
}
