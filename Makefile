# The two commands of the README, and a few more. CMake does the work.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
PREFIX ?= $(HOME)/.local
JOBS ?= $(shell nproc)

.PHONY: play test test-sanitize fuzz bench install web serve-web test-web windows test-windows deb test-deb clean deps

# Builds the game and starts it.
play: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ./vortane

# Builds everything and runs the tests.
test: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The same tests built with AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVORTANE_SANITIZE=ON -DVORTANE_BENCH=OFF
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS)

# The libFuzzer targets (the two data files, the session file) with the
# sanitizers, built with clang in build-fuzz/, FUZZ_SECONDS each.
FUZZ_SECONDS ?= 30
fuzz:
	@scripts/ensure-deps.sh fuzz
	JOBS=$(JOBS) fuzz/run.sh $(FUZZ_SECONDS)

# The benchmarks: timing fidelity, CPU while idle, presentation cost.
bench: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)
	bench/run.sh $(BUILD)

install: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)
	cmake --install $(BUILD) --prefix $(PREFIX)

# The same game compiled to WebAssembly, in web/out/; served on 127.0.0.1.
web:
	JOBS=$(JOBS) web/build.sh

serve-web: web
	web/serve.sh

# The browser tests, in Debian's chromium.
test-web:
	JOBS=$(JOBS) web/test/run.sh all

# Windows: dist/vortane-<version>-windows-x86_64.zip, cross-built with
# mingw-w64; test-windows plays it under Wine in Xvfb.
windows:
	JOBS=$(JOBS) packaging/windows/build.sh

test-windows:
	JOBS=$(JOBS) packaging/windows/build.sh tests
	packaging/windows/test.sh

# The Debian package: dist/vortane_<version>_amd64.deb; test-deb checks it
# and installs, plays and removes it (as root).
deb:
	JOBS=$(JOBS) packaging/deb/build.sh

test-deb: deb
	packaging/deb/test.sh

deps:
	@scripts/ensure-deps.sh

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD)
