// The Windows half of the file layer: the atomic sink, reading, identity and the
// refusals Windows alone has, on the files of a fresh folder.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>

#include "files/file_identity.h"
#include "files/file_messages.h"
#include "files/read_file.h"
#include "files/save_file_sink.h"
#include "files/windows/win32.h"
#include "support/temp_dir.h"

namespace varnel {
namespace {

using test::readBytes;
using test::TempDir;
using test::writeBytes;

// The first call, without a buffer, returns the number of UTF-16 units and the second fills them
// in. The length is passed explicitly, so no terminator is counted; the wstring adds its own for
// c_str(). An empty string gives size 0 and comes back empty.
std::wstring wide(const std::string& utf8) {
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), size);
    return text;
}

// The first step that fails supplies the sentence. The sink is local, so returning early destroys
// it uncommitted, which is how a failed write gives up its temporary file.
std::string writeThrough(const std::string& path, std::string_view bytes) {
    auto sink = SaveFileSink::open(path);
    if (!sink.ok()) {
        return sink.failure().description;
    }
    if (auto wrote = sink.value()->write(bytes); !wrote.ok()) {
        return wrote.failure().description;
    }
    if (auto committed = sink.value()->commit(); !committed.ok()) {
        return committed.failure().description;
    }
    return {};
}

// A disk with a few bytes of room left, in the sink's write call while it lives: writes
// go through until the room is spent, then fail as Windows fails them on a full disk.
class FillingDisk {
  public:
    // The real call is saved in the initialiser, before the body puts the replacement in its
    // place. The room is shared by all objects of the class, so two must not be alive at once.
    explicit FillingDisk(DWORD room) : real_(win32::sinkWriteFile) {
        room_ = room;
        win32::sinkWriteFile = &write;
    }
    ~FillingDisk() { win32::sinkWriteFile = real_; }
    // A copy would put the real call back when it is destroyed, while the first object still
    // counts on the replacement.
    FillingDisk(const FillingDisk&) = delete;
    FillingDisk& operator=(const FillingDisk&) = delete;

  private:
    // This has to be static and WINAPI to fit a plain function pointer of the Windows kind. There
    // is no object to reach from here, which is why the room is a static member.
    static BOOL WINAPI write(HANDLE file, LPCVOID bytes, DWORD size, LPDWORD done,
                             LPOVERLAPPED overlapped) {
        // With room for 2 bytes, a write of "new" puts down "ne" and reports 2 in done. When the
        // caller tries again with the last byte, nothing is left and it gets ERROR_DISK_FULL. A
        // write of zero bytes would get the same error, whatever the room.
        const DWORD taken = std::min(size, room_);
        if (taken == 0) {
            *done = 0;
            SetLastError(ERROR_DISK_FULL);
            return FALSE;
        }
        room_ -= taken;
        return WriteFile(file, bytes, taken, done, overlapped);
    }

    static inline DWORD room_ = 0;
    win32::WriteFileCall real_;
};

TEST(WindowsSaveFileSink, ReplacesOnlyAtTheCommitAndLeavesNoTemporaryFile) {
    TempDir dir;
    const std::string target = dir.file("comets.vrnl");
    writeBytes(target, "old");
    {
        auto sink = SaveFileSink::open(target);
        ASSERT_TRUE(sink.ok()) << sink.failure().description;
        ASSERT_TRUE(sink.value()->write("new bytes").ok());
        // Three bytes are overwritten at the front and the rest stays, so "new bytes" becomes "NEW
        // bytes".
        ASSERT_TRUE(sink.value()->rewriteStart("NEW").ok());
        EXPECT_EQ(readBytes(target), "old") << "nothing changes before the commit";
        ASSERT_TRUE(sink.value()->commit().ok());
    }
    EXPECT_EQ(readBytes(target), "NEW bytes");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"comets.vrnl"});

    // A sink given up before its commit leaves the old file and nothing beside it.
    {
        // The inner block ends the sink's life without a commit, so the checks after it see what
        // its destructor left.
        auto sink = SaveFileSink::open(target);
        ASSERT_TRUE(sink.ok());
        ASSERT_TRUE(sink.value()->write("abandoned").ok());
    }
    EXPECT_EQ(readBytes(target), "NEW bytes");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"comets.vrnl"});

    // Started over, only what follows is kept; a new file is created.
    const std::string fresh = dir.file("fresh.vrnl");
    auto sink = SaveFileSink::open(fresh);
    ASSERT_TRUE(sink.ok());
    ASSERT_TRUE(sink.value()->write("first try").ok());
    // "second" is shorter than "first try" on purpose: if the old bytes were not cut off, the file
    // would end as "secondtry".
    ASSERT_TRUE(sink.value()->startOver().ok());
    ASSERT_TRUE(sink.value()->write("second").ok());
    ASSERT_TRUE(sink.value()->commit().ok());
    EXPECT_EQ(readBytes(fresh), "second");
}

TEST(WindowsSaveFileSink, RefusesWhatWindowsWouldRefuseEachInASentenceOfItsOwn) {
    TempDir dir;
    const std::string readOnly = dir.file("kept.vrnl");
    writeBytes(readOnly, "kept");
    ASSERT_NE(SetFileAttributesW(wide(readOnly).c_str(), FILE_ATTRIBUTE_READONLY), 0);
    const std::string missingFolder = dir.file("no such folder") + "\\comets.vrnl";
    const std::string folder = dir.path().string();
    const std::string full = dir.file("full.vrnl");
    writeBytes(full, "kept too");

    struct Case {
        std::string path;
        std::string message;
        std::optional<DWORD> diskRoom = {};  // bytes left on the disk, when it fills up
    };
    // The forbidden names cover what Windows treats specially: device names with or without an
    // extension, a colon, which marks a stream or a drive, a dot or space at the end, which
    // Windows strips, and a wildcard.
    const Case cases[] = {
        {readOnly, file_messages::readOnlyFile(readOnly).description},
        {missingFolder,
         file_messages::cannotPrepareWrite(missingFolder, dir.file("no such folder"), ENOENT, false)
             .description},
        {folder, file_messages::isFolder(folder).description},
        {dir.file("CON"), file_messages::forbiddenName(dir.file("CON")).description},
        {dir.file("nul.vrnl"), file_messages::forbiddenName(dir.file("nul.vrnl")).description},
        {folder + "\\a:b", file_messages::forbiddenName(folder + "\\a:b").description},
        {"a:b", file_messages::forbiddenName("a:b").description},
        {dir.file("dot."), file_messages::forbiddenName(dir.file("dot.")).description},
        {dir.file("space "), file_messages::forbiddenName(dir.file("space ")).description},
        {dir.file("what?"), file_messages::forbiddenName(dir.file("what?")).description},
        // The Linux build's sentence for a full disk, word for word; the disk fills up
        // part-way through the write.
        {full,
         "The file \"" + full +
             "\" could not be written: the disk is full. The file on disk was left as it was.",
         2},
    };
    for (const Case& c : cases) {
        // The optional lives for one round, so the real write call is back before the next case.
        // It is filled by emplace because a FillingDisk cannot be copied.
        std::optional<FillingDisk> disk;
        if (c.diskRoom) {
            disk.emplace(*c.diskRoom);
        }
        EXPECT_EQ(writeThrough(c.path, "new"), c.message) << c.path;
    }
    // Windows does not delete a read-only file, so the attribute has to go before the folder can
    // be cleared.
    SetFileAttributesW(wide(readOnly).c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(readBytes(readOnly), "kept");
    EXPECT_EQ(readBytes(full), "kept too");
    // No temporary file is left, and no "dot" or "space" either, the names Windows would have made
    // of "dot." and "space ".
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"full.vrnl", "kept.vrnl"}));
}

TEST(WindowsFiles, AFileAnotherProgramHoldsIsNamedAsSuchAndLeftAsItWas) {
    TempDir dir;
    const std::string target = dir.file("held.vrnl");
    writeBytes(target, "held");
    // Opened as a program that shares the file with no one opens it.
    HANDLE held = CreateFileW(wide(target).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // The share mode of 0 makes further opens fail while the handle is open. The flag of
    // openInAnotherProgram is true for the write and false for the read, each with its own
    // sentence.
    EXPECT_EQ(writeThrough(target, "new"),
              file_messages::openInAnotherProgram(target, true).description);
    auto read = readFileBytes(target);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.failure().description,
              file_messages::openInAnotherProgram(target, false).description);
    // The handle also shuts out this process, so it must be closed before the file can be read
    // back.
    CloseHandle(held);
    EXPECT_EQ(readBytes(target), "held");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"held.vrnl"});
}

TEST(WindowsFiles, ReadsWhatItWritesByUnicodeNamesAndRefusesFoldersAndDevices) {
    TempDir dir;
    const std::string name = dir.file(
        "K\xC3\xB6"
        "ln \xE2\x98\x84.vrnl");  // "Köln ☄.vrnl"
    EXPECT_EQ(writeThrough(name, "comet"), "");
    auto read = readFileBytes(name);
    ASSERT_TRUE(read.ok()) << read.failure().description;
    EXPECT_EQ(read.value(), "comet");

    const std::string folder = dir.path().string();
    EXPECT_EQ(readFileBytes(folder).failure().description,
              file_messages::isFolder(folder).description);
    // Without the refusal, "CON" would open the console instead of a file.
    EXPECT_EQ(readFileBytes("CON").failure().description,
              file_messages::forbiddenName("CON").description);
    const std::string missing = dir.file("missing.txt");
    EXPECT_EQ(readFileBytes(missing).failure().description,
              file_messages::notFound(missing).description);
}

TEST(WindowsFiles, KnowsAFileByItsVolumeAndIndexWhateverItsNameIsSpelledLike) {
    TempDir dir;
    const std::string file = dir.file("List.txt");
    writeBytes(file, "list");
    writeBytes(dir.file("other.txt"), "other");
    std::string otherSpelling = dir.file("list.TXT");
    for (char& c : otherSpelling) {
        // Turning the separators round as well makes the two paths differ in slashes and in case,
        // so comparing them as text would call them different files.
        c = c == '\\' ? '/' : c;
    }
    const auto identity = identityOf(file);
    ASSERT_TRUE(identity.has_value());
    // An index of 0 on both sides would make the next comparison pass without proving anything.
    EXPECT_NE(identity->inode, 0U);
    EXPECT_EQ(identityOf(otherSpelling), identity);
    EXPECT_NE(identityOf(dir.file("other.txt")), identity);
    // A missing file has to give no identity at all; an empty one could compare equal to that of
    // another missing file.
    EXPECT_FALSE(identityOf(dir.file("missing.txt")).has_value());
}

}  // namespace
}  // namespace varnel
