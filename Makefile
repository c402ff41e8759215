# SPDX-FileCopyrightText: 2026 The langcompare developers
# SPDX-License-Identifier: MIT

# The README's commands. Each installs what is missing first.
JOBS ?= 2
DIR ?=
# The build folders are the presets' (CMakePresets.json): build/test, build/release, ...
BUILD := build

.PHONY: all deps test lint run bench fuzz release package clean

all: release

deps:
	@scripts/install-deps

# Debug build with AddressSanitizer and UndefinedBehaviorSanitizer, warnings as errors; the
# formatting and clang-tidy check; every test through CTest.
test: deps
	cmake --preset asan
	cmake --build --preset asan -j$(JOBS)
	JOBS=$(JOBS) scripts/lint $(BUILD)/test
	ctest --preset asan -j$(JOBS)

release: deps
	cmake --preset release
	cmake --build --preset release -j$(JOBS)

# The Debian package from the release build, with CPack:
# build/release/langcompare_VERSION_ARCH.deb (see the README to install it).
package: release
	cd $(BUILD)/release && cpack -G DEB

# Opens the program on a fresh copy of the demo files, so saving never touches the
# tracked examples; `make run DIR=folder` opens it on a folder of your own.
run: release
	@if [ -n "$(DIR)" ]; then \
	    exec "$(CURDIR)/$(BUILD)/release/src/forms/langcompare" "$(DIR)"; \
	else \
	    demo=$$(mktemp -d "$${TMPDIR:-/tmp}/langcompare-demo.XXXXXX"); \
	    cp examples/*.ini "$$demo"/; \
	    echo "Demo files copied to $$demo"; \
	    exec "$(CURDIR)/$(BUILD)/release/src/forms/langcompare" "$$demo"; \
	fi

# Benchmarks: release build, every bench_* executable in turn.
bench: deps
	cmake --preset bench
	cmake --build --preset bench -j$(JOBS)
	@for b in $$(find $(BUILD)/bench/bench -type f -name 'bench_*' -perm -u+x | sort); do \
	    echo "== $$b"; QT_QPA_PLATFORM=offscreen $$b || exit 1; done

# libFuzzer with clang, one minute per target, starting from the seed corpus.
FUZZ_SECONDS ?= 60
fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j$(JOBS)
	@for f in $$(find $(BUILD)/fuzz/fuzz -maxdepth 1 -type f -name 'fuzz_*' -perm -u+x | sort); do \
	    name=$$(basename $$f); work=$(BUILD)/fuzz/corpus-$$name; mkdir -p $$work; \
	    echo "== $$name for $(FUZZ_SECONDS) s"; \
	    $$f -max_total_time=$(FUZZ_SECONDS) $$work fuzz/corpus/$${name#fuzz_} || exit 1; done

clean:
	rm -rf $(BUILD)
