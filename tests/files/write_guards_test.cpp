// What the atomic sink refuses to do, though the system would let it: follow a link
// that another user planted in a shared folder, replace a file that is read-only by its
// mode, or give a file's contents new permissions; and how it writes without /proc.

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "files/file_messages.h"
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

namespace {

// Writes files through writeThrough and checks the message it returns, empty on success, together
// with what is then on disk: contents, mode and the names in the folder. Each test builds its own
// TempDir, so none relies on what another left. The two tests that need files of a second user
// skip unless they run as root. Steps that change the process itself, dropping a capability or
// unmounting /proc, run in a function given to inChild, and its string result carries the outcome,
// or the reason to skip, back to the test.
constexpr uid_t nobody = 65534;

// The permission bits with the set-id and sticky bits. stat follows links, so a link gives its
// target's mode. A failed stat gives 0, just like a file of mode 0000, so a check that expects 0
// needs another one to show that the file is there.
unsigned modeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777U : 0U;
}

}  // namespace

TEST(WriteGuards, ALinkInASharedStickyFolderIsFollowedOnlyForItsOwnerOrTheFolders) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "links of a second user can be planted only as root";
    }
    TempDir dir;
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    const std::string secret = dir.file("secret.conf");
    struct Case {
        const char* name;
        unsigned folderMode;
        uid_t folderOwner;
        uid_t linkOwner;
        bool followed;
    };
    // Only the first row fails on all counts: 01777 is sticky and writable by anyone, and the
    // link's owner, 65534, is neither the caller (0) nor the folder's owner (0). The third row
    // changes the folder's owner alone and is followed. In the last two, 0777 lacks the sticky bit
    // and 01775 lacks write permission for others, so the link's owner does not matter.
    const Case cases[] = {
        {"planted by another user", 01777, 0, nobody, false},
        {"the caller's own", 01777, 0, 0, true},
        {"the folder owner's", 01777, nobody, nobody, true},
        {"in a folder without the sticky bit", 0777, 0, nobody, true},
        {"in a sticky folder only its group may write", 01775, 0, nobody, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A followed link leaves "comets" in the secret, so each round has to start it afresh.
        writeBytes(secret, "root's secret");
        ASSERT_EQ(chmod(secret.c_str(), 0600), 0);
        const std::string shared = dir.file(std::string("shared ") + c.name);
        std::filesystem::create_directory(shared);
        ASSERT_EQ(chown(shared.c_str(), c.folderOwner, c.folderOwner), 0);
        // The mode given at creation passes through the umask and has no sticky bit; chmod sets
        // exactly the bits of the case.
        ASSERT_EQ(chmod(shared.c_str(), c.folderMode), 0);
        const std::string link = shared + "/comets.dat";
        std::filesystem::create_symlink(secret, link);
        // lchown changes the link itself. chown would follow it and give the secret away instead,
        // leaving the link with root.
        ASSERT_EQ(lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);

        const std::string message = writeThrough(link, "comets");
        if (c.followed) {
            EXPECT_EQ(message, "");
            EXPECT_EQ(readBytes(secret), "comets");
        } else {
            EXPECT_EQ(message,
                      "The file \"" + link + "\" was not written: it is a symbolic link in \"" +
                          shared +
                          "\", a folder where anyone may make files, and it belongs to neither "
                          "you nor the folder's owner. Such a link is not followed (the "
                          "system's rule for protected symbolic links), lest another user "
                          "choose where this program writes. Nothing was changed.");
            EXPECT_EQ(readBytes(secret), "root's secret");
            EXPECT_EQ(modeOf(secret), 0600U);
        }
        // Followed or refused, the link must still be a link: renaming a new file over its path
        // would have replaced it and left the target as it was.
        EXPECT_TRUE(isLink(link));
    }

    // A planted link that leads nowhere makes no file, and one met on the way from a
    // link of the caller's own is refused by its own name.
    const std::string shared = dir.file("shared planted by another user");
    // The folder is the one the first case made, still 01777 and owned by root. Its path is built
    // again from that case's name, so the two must be changed together.
    const std::string dangling = shared + "/new.dat";
    std::filesystem::create_symlink(dir.file("made by the link"), dangling);
    ASSERT_EQ(lchown(dangling.c_str(), nobody, nobody), 0);
    EXPECT_EQ(writeThrough(dangling, "comets"),
              file_messages::plantedLink(dangling, dangling, shared).description);
    EXPECT_FALSE(std::filesystem::exists(dir.file("made by the link")));
    const std::string mine = dir.file("mine");
    // The first link is the caller's own and is followed; the second, reached through it, is
    // nobody's link in the sticky folder. Checking just the path that was asked for would miss it.
    std::filesystem::create_symlink(dangling, mine);
    const std::string refused = writeThrough(mine, "comets");
    EXPECT_EQ(refused, file_messages::plantedLink(mine, dangling, shared).description);
    // The comparison above would hold whatever wording plantedLink gave, so this pins the part
    // that names the inner link.
    EXPECT_NE(refused.find("the symbolic link \"" + dangling + "\" on its way is one in"),
              std::string::npos)
        << refused;
    EXPECT_FALSE(std::filesystem::exists(dir.file("made by the link")));
}

TEST(WriteGuards, AFileWhoseModeLetsNoOneWriteItIsNotReplacedEvenByRoot) {
    TempDir dir;
    const std::string target = dir.file("comets");
    // None of these modes has a write bit for anyone. Root could write the file regardless, so
    // under root the refusal has to come from a look at the mode.
    for (const unsigned mode : {0444U, 0400U, 0000U, 0555U}) {
        SCOPED_TRACE(mode);
        writeBytes(target, "old");
        ASSERT_EQ(chmod(target.c_str(), mode), 0);
        EXPECT_EQ(writeThrough(target, "new"), file_messages::readOnlyFile(target).description);
        EXPECT_EQ(readBytes(target), "old");
        EXPECT_EQ(modeOf(target), mode);
    }
    // Write permission for its owner, who is the caller, is enough; the file keeps its mode.
    for (const unsigned mode : {0200U, 0644U, 0602U}) {
        SCOPED_TRACE(mode);
        writeBytes(target, "old");
        ASSERT_EQ(chmod(target.c_str(), mode), 0);
        EXPECT_EQ(writeThrough(target, "new"), "");
        // 0602 shows that the mode is set and not left to the umask: created under a umask of 022,
        // the file would end up as 0600.
        EXPECT_EQ(modeOf(target), mode);
    }
}

TEST(WriteGuards, ANewFileThatCannotTakeTheOldOnesPermissionsDoesNotReplaceIt) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can give the new file to the old one's owner";
    }
    TempDir dir;
    const std::string target = dir.file("secret comets");
    writeBytes(target, "old");
    ASSERT_EQ(chown(target.c_str(), nobody, nobody), 0);
    ASSERT_EQ(chmod(target.c_str(), 0600), 0);
    const std::string message = inChild(
        [&]() -> std::string {
            // Root without the right to change the mode of others' files: the new file,
            // once given to nobody, cannot be made 0600.
            __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
            // Version 3 capability sets are 64 bits wide and fill two structs of 32 bits each, so
            // capget needs room for both. The pid of 0 in the header means the calling thread.
            __user_cap_data_struct data[2] = {};
            if (syscall(SYS_capget, &header, data) != 0) {
                return "no capabilities";
            }
            // CAP_FOWNER is 3, so this clears bit 3 of the first struct. The other capabilities
            // stay, among them the one for chown: the new file can still be given to nobody, and
            // the chmod after it is what fails.
            data[CAP_FOWNER / 32].effective &= ~(1U << (CAP_FOWNER % 32));
            if (syscall(SYS_capset, &header, data) != 0) {
                return "no capabilities";
            }
            return writeThrough(target, "new");
        },
        false);
    if (message == "no capabilities") {
        GTEST_SKIP() << "the test cannot drop a capability here";
    }
    EXPECT_EQ(message, "The file \"" + target +
                           "\" was not replaced: the new file could not be given its "
                           "permissions (0600): operation not permitted. The file was left as "
                           "it was.");
    EXPECT_EQ(readBytes(target), "old");
    EXPECT_EQ(modeOf(target), 0600U);
    // The new file that could not take the mode must be gone too, with no temporary name left
    // beside the old one.
    EXPECT_EQ(dir.names(), std::vector<std::string>{"secret comets"});
}

TEST(WriteGuards, WithoutProcTheNewFileHasANameFromTheStart) {
    TempDir dir;
    writeBytes(dir.file("old comets"), "old");
    ASSERT_EQ(chmod(dir.file("old comets").c_str(), 0640), 0);
    const std::string result = inChild(
        [&]() -> std::string {
            // /proc taken away in a mount namespace of our own, as in a bare chroot.
            if (std::string why = privateMountNamespace(); !why.empty()) {
                return why;
            }
            // This must come after the private namespace is set up, or the rest of the system
            // would lose its /proc. MNT_DETACH takes the mount away even while something in it is
            // in use, where a plain unmount would fail as busy.
            if (umount2("/proc", MNT_DETACH) != 0) {
                return noMountBecause("/proc could not be unmounted", errno);
            }
            // Mounts can be stacked on one folder. If another /proc lay beneath, the writes below
            // would still find it and the test would prove nothing.
            if (access("/proc/self/fd", F_OK) == 0) {
                return std::string(noMount) + "/proc is still there under the one unmounted";
            }
            return writeThrough(dir.file("old comets"), "new") + "|" +
                   writeThrough(dir.file("new comets"), "made");
        },
        false);
    if (const auto why = whyNoMount(result)) {
        GTEST_SKIP() << *why;
    }
    // Both messages are empty, with just the separator between them: the replacement and the new
    // file each succeeded. An error would show before or after the bar and so tell which write
    // failed.
    EXPECT_EQ(result, "|");
    EXPECT_EQ(readBytes(dir.file("old comets")), "new");
    EXPECT_EQ(modeOf(dir.file("old comets")), 0640U);
    EXPECT_EQ(readBytes(dir.file("new comets")), "made");
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"new comets", "old comets"}));
}

TEST(WriteGuards, ANameThatIsEmptyOrEndsInASlashIsNoFileToWrite) {
    TempDir dir;
    writeBytes(dir.file("comets"), "old");
    std::filesystem::create_directory(dir.file("folder"));
    const std::string endsInSlash =
        "\" ends in \"/\", so it names a folder, not a file to write; nothing was written.";
    struct Case {
        std::string path;
        std::string message;
    };
    // A folder that exists is reported as a folder even with the slash at its end. The slash
    // message is for the other two: "nope/", which does not exist, and "comets/", which is a
    // regular file.
    const Case cases[] = {
        {"", "No file name was given (it is empty), so nothing was written."},
        {dir.file("nope/"), "\"" + dir.file("nope/") + endsInSlash},
        {dir.file("comets/"), "\"" + dir.file("comets/") + endsInSlash},
        {dir.file("folder/"), "\"" + dir.file("folder/") + "\" is a folder, not a file."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(writeThrough(c.path, "new"), c.message);
    }
    EXPECT_EQ(readBytes(dir.file("comets")), "old");
    // No "nope" may appear: dropping the slash and writing the file anyway would leave one here.
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"comets", "folder"}));
}
