# SPDX-FileCopyrightText: 2026 The langcompare developers
# SPDX-License-Identifier: MIT

# The README's commands. Each installs what is missing first.
# As many jobs as the machine has cores: a 2-core machine builds as before, a larger one
# finishes the same work sooner.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
DIR ?=
# The build folders are the presets' (CMakePresets.json): build/test, build/release, ...
BUILD := build
# How long each fuzz target runs, in `make test` and `make fuzz`.
FUZZ_SECONDS ?= 60

.PHONY: all deps test-deps test lint run bench fuzz release package clean

all: release

# What a build and a run need; the test, lint, fuzz and packaging tools besides.
deps:
	@scripts/install-deps

test-deps:
	@scripts/install-deps --test

# Debug build with AddressSanitizer and UndefinedBehaviorSanitizer, warnings as errors; the
# formatting, clang-tidy and clazy check; each fuzz target for FUZZ_SECONDS from its seed
# corpus (a clang build of the fuzz targets only); every test through CTest. The fuzz targets
# run alongside the lint: they take a fixed time whatever the load, and the lint's verdict
# does not depend on time, as some tests' do.
test: test-deps
	cmake --preset asan
	cmake --build --preset asan -j$(JOBS)
	cmake --preset fuzz
	cmake --build --preset fuzz -j$(JOBS)
	@scripts/fuzz $(BUILD)/fuzz $(FUZZ_SECONDS) & fuzz=$$!; \
	    JOBS=$(JOBS) scripts/lint $(BUILD)/test; lint=$$?; \
	    wait $$fuzz; fuzzed=$$?; [ $$lint -eq 0 ] && [ $$fuzzed -eq 0 ]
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

# Benchmarks: release build, every bench_* executable in turn. BEFORE=DIR names the bench
# build folder of an earlier version, whose window open bench_forms measures alongside.
BEFORE ?=
bench: test-deps
	cmake --preset bench
	cmake --build --preset bench -j$(JOBS)
	@for b in $$(find $(BUILD)/bench/bench -type f -name 'bench_*' -perm -u+x | sort); do \
	    echo "== $$b"; \
	    QT_QPA_PLATFORM=offscreen \
	        BENCH_BEFORE="$(if $(BEFORE),$(abspath $(BEFORE))/bench/forms/bench_forms)" \
	        $$b || exit 1; done

# libFuzzer with clang: every fuzz target at once for FUZZ_SECONDS, from its seed corpus.
fuzz: test-deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j$(JOBS)
	scripts/fuzz $(BUILD)/fuzz $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD)
