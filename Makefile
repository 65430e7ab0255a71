# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The two commands of the README, and a few more. CMake does the work.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
POSIX_BUILD ?= build-posix
# The build folders reach the recipes through the environment as they were
# given, as PREFIX does below: a folder named with a space, a quote or a $
# is that folder, never two or another.
export VORTANE_BUILD = $(value BUILD)
export VORTANE_SANITIZE_BUILD = $(value SANITIZE_BUILD)
export VORTANE_POSIX_BUILD = $(value POSIX_BUILD)
ifeq ($(origin PREFIX),undefined)
PREFIX := $(HOME)/.local
endif
JOBS ?= $(shell nproc)

.DEFAULT_GOAL := play
.PHONY: help play test test-sanitize test-posix fuzz bench install uninstall web serve-web test-web windows test-windows deb test-deb dist lint check-reproducible clean deps

# Every target, one line each: the text after "##" on its line.
help: ## lists these targets
	@sed -n 's/^\([a-z-]*\):.*## \(.*\)/\1\t\2/p' $(MAKEFILE_LIST) | expand -t 21

# Builds the game and its data files only (no test or benchmark), with only
# what building and playing need, and starts it; also the session recorder
# and player that a bug report asks for (README, "Reporting a bug").
play: ## builds the game, its data files and the session tools, and starts it
	@scripts/ensure-deps.sh play
	cmake -S . -B "$$VORTANE_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORTANE_TESTS=OFF -DVORTANE_BENCH=OFF
	cmake --build "$$VORTANE_BUILD" -j $(JOBS) --target vortane vortane_data vortane-record vortane-replay
	cd "$$VORTANE_BUILD" && ./vortane

# Builds everything and runs the tests; then names the tests left out for
# want of a tool, if any.
test: deps ## builds everything and runs the tests
	cmake -S . -B "$$VORTANE_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORTANE_TESTS=ON -DVORTANE_BENCH=ON
	cmake --build "$$VORTANE_BUILD" -j $(JOBS)
	ctest --test-dir "$$VORTANE_BUILD" --output-on-failure -j $(JOBS); status=$$?; \
	  cat "$$VORTANE_BUILD/tests-not-run.txt" 2>/dev/null; exit $$status

# The same tests built with AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps ## the tests built with AddressSanitizer and UBSan
	cmake -S . -B "$$VORTANE_SANITIZE_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVORTANE_SANITIZE=ON -DVORTANE_BENCH=OFF
	cmake --build "$$VORTANE_SANITIZE_BUILD" -j $(JOBS)
	ctest --test-dir "$$VORTANE_SANITIZE_BUILD" --output-on-failure -j $(JOBS); status=$$?; \
	  cat "$$VORTANE_SANITIZE_BUILD/tests-not-run.txt" 2>/dev/null; exit $$status

# The SDL platform as the other POSIX systems build it, with sdl_posix.cpp
# in place of sdl_linux.cpp, compiled on this machine in its own folder;
# its tests that need no window run there. CI runs it, so that the file of
# those systems is built on every run; make test does not need it.
test-posix: deps ## the other POSIX systems' SDL file, built and tested here
	cmake -S . -B "$$VORTANE_POSIX_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORTANE_OTHER_POSIX=ON -DVORTANE_BENCH=OFF
	cmake --build "$$VORTANE_POSIX_BUILD" -j $(JOBS)
	ctest --test-dir "$$VORTANE_POSIX_BUILD" --output-on-failure -j $(JOBS) -LE window

# The libFuzzer targets (the two data files, the session file) with the
# sanitizers, built with clang in build-fuzz/, FUZZ_SECONDS each.
FUZZ_SECONDS ?= 30
fuzz: ## the libFuzzer targets, FUZZ_SECONDS each
	@scripts/ensure-deps.sh fuzz
	JOBS=$(JOBS) fuzz/run.sh $(FUZZ_SECONDS)

# The benchmarks: timing fidelity, CPU while idle, presentation cost.
bench: deps ## runs the benchmarks (timing, idle CPU, presentation)
	cmake -S . -B "$$VORTANE_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORTANE_TESTS=ON -DVORTANE_BENCH=ON
	cmake --build "$$VORTANE_BUILD" -j $(JOBS)
	bench/run.sh "$$VORTANE_BUILD"

# Builds as you, installs into PREFIX (through sudo when you cannot write
# there) and writes down what it put there; uninstall removes just that.
# DESTDIR stages it: the files under DESTDIR/PREFIX, naming PREFIX. Both
# reach the script through the environment as they were given: make and
# the shell read none of their characters, so each is that folder exactly.
install uninstall: export VORTANE_PREFIX = $(value PREFIX)
install uninstall: export VORTANE_DESTDIR = $(value DESTDIR)
install: deps ## installs the game into PREFIX (default ~/.local)
	cmake -S . -B "$$VORTANE_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build "$$VORTANE_BUILD" -j $(JOBS)
	scripts/install.sh install "$$VORTANE_BUILD"

uninstall: ## removes what make install put there
	scripts/install.sh uninstall "$$VORTANE_BUILD"

# The same game compiled to WebAssembly, in web/out/; served on 127.0.0.1.
web: ## builds the browser version into web/out/
	JOBS=$(JOBS) web/build.sh

serve-web: web ## serves web/out/ on 127.0.0.1
	web/serve.sh

# The browser tests, in three engines: Chromium, Firefox ESR and WebKitGTK.
test-web: ## the browser tests, in Chromium, Firefox ESR and WebKitGTK
	JOBS=$(JOBS) web/test/run.sh all

# Windows: dist/vortane-<version>-windows-x86_64.zip and -setup.exe (the
# installer), cross-built with mingw-w64; test-windows plays them under Wine
# in Xvfb.
windows: ## the Windows zip and installer, in dist/
	JOBS=$(JOBS) packaging/windows/build.sh

test-windows: ## the Windows build and its installer tested under Wine
	JOBS=$(JOBS) packaging/windows/build.sh tests
	packaging/windows/test.sh

# The Debian package: dist/vortane_<version>_amd64.deb; test-deb checks it
# and installs, plays and removes it (as root).
deb: ## the Debian package, in dist/
	JOBS=$(JOBS) packaging/deb/build.sh

test-deb: deb ## checks, installs, plays and removes the .deb (as root)
	packaging/deb/test.sh

# The source archive of the release: dist/vortane-<version>.tar.gz, the
# same bytes from any clone of the commit, and dist/SHA256SUMS.
dist: ## the source archive and the checksums, in dist/
	packaging/dist.sh dist
	packaging/sha256sums.sh dist

# clang-format, clang-tidy (.clang-tidy) and shellcheck over every source
# and script, reuse lint, and the tests the commits since main took out
# without a word (scripts/lost-tests.sh); any finding fails.
lint: ## clang-format, clang-tidy, shellcheck, reuse lint, tests lost
	@scripts/ensure-deps.sh lint
	JOBS=$(JOBS) scripts/lint.sh

# Two clean builds of this commit, in two folders with two home folders:
# every file of dist/ and web/out/ must be the same, byte for byte.
check-reproducible: ## builds everything twice and compares the bytes
	JOBS=$(JOBS) packaging/reproducible.sh

deps: ## installs the Debian packages that make test needs
	@scripts/ensure-deps.sh

clean: ## removes the build folders
	rm -rf "$$VORTANE_BUILD" "$$VORTANE_SANITIZE_BUILD" "$$VORTANE_POSIX_BUILD"
