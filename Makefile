# The two everyday commands are `make run` and `make test`; both install what is
# missing first, so they work on a fresh Debian 12 machine.
.PHONY: deps build run test asan build-asan tsan build-tsan clang lint tidy fuzz bench release \
  package default-generator clean

JOBS ?= $(shell nproc)
SECONDS ?= 60

deps:
	scripts/install-deps

build: deps
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)

run: build
	build/dev/src/app/varnel-comet-editor

test: build
	ctest --preset dev -j $(JOBS)

build-asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)

asan: build-asan
	ctest --preset asan -j $(JOBS)

# The tests whose code runs threads, under the thread sanitizer.
build-tsan: deps
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS)

tsan: build-tsan
	ctest --preset tsan -j $(JOBS)

# The whole tree, benchmarks included, built with clang as well as GCC, and its tests.
clang: deps
	cmake --preset clang
	cmake --build --preset clang -j $(JOBS)
	ctest --preset clang -j $(JOBS)

# Every C++ file git tracks laid out as .clang-format says.
lint: deps
	git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror

# The checks of .clang-tidy over every file of the dev build. GCC's own warning options
# in its compile commands are unknown to clang, which need not say so.
tidy: build
	run-clang-tidy -quiet -j $(JOBS) -p build/dev -extra-arg=-Wno-unknown-warning-option \
	  '$(CURDIR)/(src|tests|fuzz|bench)/'

release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

bench: release
	cmake --build --preset release --target benchmarks -j $(JOBS)
	bench/run-all build/release
	bench/commands build/release

fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	fuzz/run-all build/fuzz $(SECONDS)

# The Debian package, in build/package/: a hardened optimised build, installed under /usr.
# Every time stamp in it (the files' times, those the resource compiler embeds in the
# editor) is the date of the changelog's latest entry, so the same sources give the
# same package; scripts/compare-package-builds shows it.
SOURCE_DATE_EPOCH ?= $(shell scripts/changelog-date-epoch)
export SOURCE_DATE_EPOCH

package: deps
	cmake --preset package
	cmake --build --preset package -j $(JOBS)
	cpack --preset package

# A first build with CMake's default generator (Unix Makefiles) in a folder of its own,
# made afresh each time, as a packager or a user without Ninja builds the tree.
default-generator: deps
	rm -rf build/unix-makefiles
	cmake -S . -B build/unix-makefiles -G "Unix Makefiles" -DVARNEL_BUILD_TESTS=ON
	cmake --build build/unix-makefiles -j $(JOBS)

# 64-bit Windows, cross-built with MinGW-w64. The first run builds the Windows Qt, ERFA,
# libical and GoogleTest from Debian's source packages into
# ${XDG_CACHE_HOME:-~/.cache}/varnel-comets (some minutes), later runs reuse them.
WINDOWS_BUILD := build/windows/build
WINDOWS_JOBS ?= $(shell n=$$(nproc); [ $$n -gt 8 ] && n=8; echo $$n)

windows-deps:
	VARNEL_WINDOWS_JOBS=$(WINDOWS_JOBS) scripts/build-windows-deps build/windows/deps.cmake

windows-build: windows-deps
	cmake -S . -B $(WINDOWS_BUILD) -G Ninja -C build/windows/deps.cmake \
	  --toolchain cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
	  -DVARNEL_BUILD_TESTS=ON -DVARNEL_LINUX_COMETS=$(CURDIR)/build/dev/src/cli/varnel-comets
	cmake --build $(WINDOWS_BUILD) -j $(WINDOWS_JOBS) --target varnel-comets varnel-comet-editor

# The zip and the installer, in build/windows/.
windows: windows-build
	packaging/windows/make-packages $(WINDOWS_BUILD) build/windows

# The Windows tests under Wine, in a fresh Wine prefix of the build folder; the Windows
# varnel-comets against the Linux build's outputs; the installer installed, used and
# uninstalled without a word. A loaded machine's Wine now and then fails to start a
# program at all (it ends at once, having printed nothing), so a failed test runs once more.
windows-test: build windows
	cmake --build $(WINDOWS_BUILD) -j $(WINDOWS_JOBS)
	rm -rf $(WINDOWS_BUILD)/wine
	ctest --test-dir $(WINDOWS_BUILD) -j $(WINDOWS_JOBS) --output-on-failure --repeat until-pass:2
	tests/windows/installer_test.sh $(WINDOWS_BUILD)/wine-run build/windows \
	  $(CURDIR)/build/dev/src/cli/varnel-comets fuzz/corpus/element_text/list-crlf.txt

clean:
	rm -rf build
