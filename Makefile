# The front door: `make run` and `make test` work on a fresh Debian 12 machine.
PRESET ?= release
BUILD := build/$(PRESET)
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test test-dev lint format bench package clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	@$(BUILD)/ui/ballwise

test: build
	@ctest --preset $(PRESET) -j $(JOBS)

test-dev:
	@$(MAKE) --no-print-directory test PRESET=dev

lint: deps
	@git ls-files --cached --others --exclude-standard '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

format:
	@git ls-files --cached --others --exclude-standard '*.cpp' '*.h' | xargs clang-format -i

bench: build
	@scripts/bench.sh $(BUILD)

# The Debian package, from the release build: $(BUILD)/ballwise_<version>_<arch>.deb
package: build
	@cd $(BUILD) && cpack -G DEB >/dev/null
	@ls $(BUILD)/ballwise_*.deb

clean:
	rm -rf build
