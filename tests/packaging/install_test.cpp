// cmake --install puts every file of the program in its place, the installed programs
// run, and the desktop entry and AppStream metadata pass their validators.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "base/about.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

using namespace varnel;
using test::readBytes;
using test::runProcess;
using test::TempDir;

namespace {

namespace fs = std::filesystem;

const std::string id = VARNEL_APP_ID;

// Installs the build into `prefix`; the installer's output on failure.
std::string install(const fs::path& prefix) {
    const auto r =
        runProcess(CMAKE_COMMAND, {"--install", VARNEL_BUILD_DIR, "--prefix", prefix.string()});
    return r.exitStatus == 0 ? "" : r.out + r.err;
}

std::set<std::string> installedFiles(const fs::path& prefix) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(prefix)) {
        if (!entry.is_directory()) {
            files.insert(fs::relative(entry.path(), prefix).string());
        }
    }
    return files;
}

// Runs a program found on PATH, under the locale `locale` ("" for the caller's); exit
// status 127 when there is none.
test::ProcessResult runTool(const std::string& tool, const std::vector<std::string>& args,
                            const std::string& locale = "") {
    std::vector<std::string> all;
    if (!locale.empty()) {
        all.push_back("LC_ALL=" + locale);
    }
    all.push_back(tool);
    all.insert(all.end(), args.begin(), args.end());
    return runProcess("/usr/bin/env", all);
}

// The lines of a validator's report that are findings ("E: ~:~: component-id-missing",
// and W, I and P for warnings, infos and pedantic hints). Its other lines are sentences
// in the locale's language, and its marks (a tick, or "?" outside UTF-8) depend on the
// locale's character set: neither says whether the file passed.
std::vector<std::string> findingsOf(const std::string& report) {
    std::vector<std::string> findings;
    std::size_t at = 0;
    while (at < report.size()) {
        const std::size_t end = std::min(report.find('\n', at), report.size());
        const std::string line = report.substr(at, end - at);
        if (line.size() >= 3 && line[0] >= 'A' && line[0] <= 'Z' && line[1] == ':' &&
            line[2] == ' ') {
            findings.push_back(line);
        }
        at = end + 1;
    }
    return findings;
}

}  // namespace

TEST(InstallTree, HoldsEveryFileInItsPlaceAndNothingElse) {
    TempDir prefix;
    ASSERT_EQ(install(prefix.path()), "");

    std::set<std::string> expected = {
        "bin/varnel-comets",
        "bin/varnel-comet-editor",
        "share/applications/" + id + ".desktop",
        "share/metainfo/" + id + ".metainfo.xml",
        "share/icons/hicolor/scalable/apps/" + id + ".svg",
        "share/man/man1/varnel-comets.1.gz",
        "share/man/man1/varnel-comet-editor.1.gz",
        "share/bash-completion/completions/varnel-comets",
        "share/doc/varnel-comet-editor/copyright",
        "share/doc/varnel-comet-editor/changelog.gz",
    };
    for (const char* size : {"16", "32", "48", "64", "128", "256"}) {
        expected.insert(std::string("share/icons/hicolor/") + size + "x" + size + "/apps/" + id +
                        ".png");
    }
    EXPECT_EQ(installedFiles(prefix.path()), expected);

    for (const char* program : {"varnel-comets", "varnel-comet-editor"}) {
        const auto r = runProcess(prefix.file("bin/") + program, {"--version"});
        EXPECT_EQ(r.exitStatus, 0) << program << ": " << r.err;
        EXPECT_EQ(r.out, versionText(program));
    }
    // The manual pages and the changelog are gzip files, as man and Debian expect.
    for (const char* packed :
         {"share/man/man1/varnel-comets.1.gz", "share/doc/varnel-comet-editor/changelog.gz"}) {
        EXPECT_EQ(readBytes(prefix.file(packed)).substr(0, 2), "\x1f\x8b") << packed;
    }
    // A 48 pixel PNG really is 48 pixels square: the width and height in its header.
    const std::string png = readBytes(prefix.file("share/icons/hicolor/48x48/apps/" + id + ".png"));
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\0\x30\0\0\0\x30", 8));
}

TEST(InstallTree, CopyrightFileCarriesTheLicenceOfTheProject) {
    TempDir prefix;
    ASSERT_EQ(install(prefix.path()), "");
    const std::string copyright = readBytes(prefix.file("share/doc/varnel-comet-editor/copyright"));
    const std::string licence = readBytes(VARNEL_SOURCE_DIR "/LICENSE");

    EXPECT_NE(licence.find(copyrightLine), std::string::npos)
        << "LICENSE and --version name the same authors";
    EXPECT_NE(copyright.find("Copyright: 2026 The Varnel Comet Editor authors\nLicense: Expat\n"),
              std::string::npos)
        << copyright;
    // Every line of the licence's text, indented by one space; blank lines as " .".
    const std::string text = licence.substr(licence.find("Permission"));
    std::string indented = " ";
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        indented += text[i];
        if (text[i] == '\n') {
            indented += text[i + 1] == '\n' ? " ." : " ";
        }
    }
    EXPECT_NE(copyright.find("License: Expat\n" + indented), std::string::npos) << copyright;
}

TEST(InstallTree, DesktopEntryAndMetadataPassTheirValidators) {
    TempDir prefix;
    ASSERT_EQ(install(prefix.path()), "");
    const std::string desktop = prefix.file("share/applications/" + id + ".desktop");
    const std::string metainfo = prefix.file("share/metainfo/" + id + ".metainfo.xml");

    // Whatever the caller's locale, as in a container where none is set: judged by the
    // exit status and the findings, never by a sentence or a mark of the report.
    bool ranOne = false;
    for (const std::string locale : {"", "C", "POSIX", "C.UTF-8", "de_DE.UTF-8"}) {
        const std::string under = "under LC_ALL=" + locale;
        if (const auto r = runTool("desktop-file-validate", {desktop}, locale);
            r.exitStatus != 127) {
            ranOne = true;
            EXPECT_EQ(r.exitStatus, 0) << under;
            EXPECT_EQ(r.out + r.err, "") << "not even a hint " << under;
        }
        if (const auto r = runTool("appstreamcli", {"--version"}, locale); r.exitStatus != 127) {
            ranOne = true;
            // Strict fails on any warning or info; pedantic shows the remaining hints too.
            const auto file =
                runTool("appstreamcli",
                        {"validate", "--no-net", "--strict", "--pedantic", metainfo}, locale);
            EXPECT_EQ(file.exitStatus, 0) << under << "\n" << file.out << file.err;
            EXPECT_EQ(findingsOf(file.out + file.err), std::vector<std::string>{}) << under << "\n"
                                                                                   << file.out;
            // The tree: the metadata together with the desktop entry and icons it names.
            const auto tree = runTool(
                "appstreamcli",
                {"validate-tree", "--no-net", "--strict", "--pedantic", prefix.path().string()},
                locale);
            EXPECT_EQ(tree.exitStatus, 0) << under << "\n" << tree.out << tree.err;
            EXPECT_EQ(findingsOf(tree.out + tree.err), std::vector<std::string>{}) << under << "\n"
                                                                                   << tree.out;
        }
    }
    if (!ranOne) {
        GTEST_SKIP() << "neither desktop-file-validate nor appstreamcli is installed";
    }
}

TEST(InstallTree, TheDesktopEntryPassesTheFileAndThePackageRecommendsCertificates) {
    TempDir prefix;
    ASSERT_EQ(install(prefix.path()), "");
    // "Open with" in a file manager hands the file over as the one argument.
    const std::string desktop = readBytes(prefix.file("share/applications/" + id + ".desktop"));
    EXPECT_NE(desktop.find("\nExec=varnel-comet-editor %f\n"), std::string::npos) << desktop;

    // The download is https: without the certificate authorities it fails on a bare system.
    const std::string cpack = readBytes(VARNEL_BUILD_DIR "/CPackConfig.cmake");
    EXPECT_NE(cpack.find("set(CPACK_DEBIAN_PACKAGE_RECOMMENDS \"ca-certificates\")"),
              std::string::npos);
}
