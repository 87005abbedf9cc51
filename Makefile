# The front door: `make run`, `make test`, `make bench` and `make package` each work on a fresh
# Debian 12 machine, and each builds only what it needs.
PRESET ?= release
BUILD := build/$(PRESET)
JOBS ?= $(shell nproc)
# Warnings are errors in every preset but release, where a user's newer compiler may add one:
# there they show and the build goes on. WERROR=ON makes them errors there too (.ci/run sets it).
WERROR ?=

.PHONY: all deps configure build run test test-quick test-dev lint format bench package clean \
        qt-windows windows test-windows package-windows

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake --preset $(PRESET) $(if $(WERROR),-DCMAKE_COMPILE_WARNING_AS_ERROR=$(WERROR)) >/dev/null

# The programs and the tests: everything but the benchmarks.
build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: configure
	@cmake --build --preset $(PRESET) -j $(JOBS) --target ballwise
	@$(BUILD)/ui/ballwise

# Every test; test-quick leaves out the long stress tests (ctest label "stress"), as the
# sanitizer build does. Each run's results stay in $(BUILD)/ctest-results.xml, where
# scripts/check-skips.sh finds the tests that were skipped.
test: build
	@ctest --preset $(PRESET) -j $(JOBS) --output-junit ctest-results.xml $(CTEST_ARGS)

test-quick:
	@$(MAKE) --no-print-directory test CTEST_ARGS="-LE stress"

test-dev:
	@$(MAKE) --no-print-directory test PRESET=dev CTEST_ARGS="-LE stress"

lint: deps
	@git ls-files --cached --others --exclude-standard '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

format:
	@git ls-files --cached --others --exclude-standard '*.cpp' '*.h' | xargs clang-format -i

bench: configure
	@cmake --build --preset $(PRESET) -j $(JOBS) --target benchmarks
	@scripts/bench.sh $(BUILD)

# The Debian package, from the release build: $(BUILD)/ballwise_<version>_<arch>.deb
package: configure
	@cmake --build --preset $(PRESET) -j $(JOBS) --target packaged
	@cd $(BUILD) && cpack -G DEB >/dev/null
	@ls $(BUILD)/ballwise_*.deb

# Windows: the core, ballwise-cli and the window cross-built with MinGW-w64 against a static
# Qt built once from Debian's source into a cache outside the clone, and tested under Wine in
# a Wine prefix of the build's own; ctest starts its server once, before the tests.
QT_WINDOWS = $(shell scripts/build-qt-windows.sh --prefix)

qt-windows:
	@scripts/install-deps.sh windows
	@JOBS=$(JOBS) scripts/build-qt-windows.sh >/dev/null

windows: qt-windows
	@cmake --preset windows -DBALLWISE_LINUX_CLI=$(CURDIR)/$(BUILD)/cli/ballwise-cli \
	       -DBALLWISE_LINUX_WINDOW_SMOKE=$(CURDIR)/$(BUILD)/tests/ui/window-smoke \
	       -DBALLWISE_QT_WINDOWS=$(QT_WINDOWS) >/dev/null
	@cmake --build --preset windows -j $(JOBS)

# The Linux ballwise-cli is what the Windows one must match byte for byte, and the Linux
# window's screenshot what the Windows window's chart must match.
test-windows: windows configure
	@cmake --build --preset $(PRESET) -j $(JOBS) --target ballwise-cli window-smoke
	@ctest --preset windows -j $(JOBS) --output-junit ctest-results.xml

# The ZIP of ballwise.exe and ballwise-cli.exe, their licences and a README:
# build/windows/ballwise-*-windows-x86_64.zip
package-windows: windows
	@cd build/windows && cpack -G ZIP >/dev/null
	@scripts/check-windows-zip.sh build/windows
# and the installer of the same files: build/windows/ballwise-<version>-setup.exe
	@cd build/windows && cpack -G NSIS >/dev/null
	@ls build/windows/ballwise-*-setup.exe

clean:
	rm -rf build
