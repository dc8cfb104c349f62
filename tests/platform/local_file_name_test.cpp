#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <QFile>

#include "platform/local_file_name.h"
#include "support/temp_dir.h"

using namespace varnel;
using test::TempDir;
using test::writeBytes;

TEST(LocalFileName, FindsTheBytesOfANameThatQtShowsWithReplacementCharacters) {
    TempDir dir;
    const std::string folder = dir.file("d\xE9");
    std::filesystem::create_directory(folder);
    writeBytes(folder + "/old\xE9.bin", "x");
    writeBytes(folder + "/twin\xE8", "x");
    writeBytes(folder + "/twin\xE9", "x");
    auto shown = [](const std::string& bytes) { return QFile::decodeName(bytes.c_str()); };
    EXPECT_EQ(localFileName(shown(folder + "/old\xE9.bin")), folder + "/old\xE9.bin");
    EXPECT_EQ(localFileName(shown(dir.file("caf\xC3\xA9"))), dir.file("caf\xC3\xA9"));
    // A new name in a folder whose name is not UTF-8, as a save dialog gives it.
    EXPECT_EQ(localFileName(shown(folder) + "/Varnel Comets"), folder + "/Varnel Comets");
    // Two names that Qt shows alike: neither is taken.
    EXPECT_EQ(localFileName(shown(folder + "/twin\xE8")), folder + "/twin\xEF\xBF\xBD");
}
