# pinlock: `make play` to play, `make test` for everything CI checks.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# Test programs that hold the concurrency suites (suite names ending in Concurrency), rebuilt with ThreadSanitizer.
TSAN_TARGETS ?= test_engine test_analysis test_ads test_funnel
# Levels the memory soak of `make bench` plays.
SOAK_LEVELS ?= 10000

# The browser build: `make web-serve` serves it on WEB_HOST:WEB_PORT.
WEB_HOST ?= 127.0.0.1
WEB_PORT ?= 8080
# `make fuzz`: every harness under tests/fuzz (or FUZZ_TARGETS) for FUZZ_SECONDS, FUZZ_JOBS at once (needs clang).
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 4
# Seconds one input may take before it counts as a hang: generous, for a machine busy with other work.
FUZZ_TIMEOUT ?= 120

.PHONY: all deps release play test check-layers format-check test-debug test-asan test-tsan bench bench-funnel fuzz format clean web web-serve test-web

all: release

deps:
	@scripts/install-deps

release: deps
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPINLOCK_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build build/release -j $(JOBS) --target pinlock

play: release
	./build/release/pinlock

test: deps check-layers format-check test-debug test-asan test-tsan

# Includes point down the layers only (docs/architecture.md).
check-layers:
	@scripts/check-layers

format-check:
	@clang-format --dry-run -Werror $$(git ls-files '*.cpp' '*.hpp') && echo "format-check: clean"

test-debug:
	cmake -S . -B build/debug -G Ninja -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS)
	cmake --build build/debug -j $(JOBS)
	ctest --test-dir build/debug --output-on-failure -j $(JOBS)

test-asan:
	cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPINLOCK_SANITIZE=address,undefined $(CMAKE_FLAGS)
	cmake --build build/asan -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
		ctest --test-dir build/asan --output-on-failure -j $(JOBS)

test-tsan:
	cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPINLOCK_SANITIZE=thread $(CMAKE_FLAGS)
	cmake --build build/tsan -j $(JOBS) --target $(shell for t in $(TSAN_TARGETS); do [ -d tests/$${t#test_} ] && echo $$t; done)
	TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build/tsan --output-on-failure -j $(JOBS) -R Concurrency

bench: deps
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DPINLOCK_BENCH=ON -DPINLOCK_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build build/bench -j $(JOBS)
	@# bench_frames is minutes of frames: goals.py runs it, once.
	@for b in build/bench/bench/bench_*; do [ "$${b##*/}" = bench_frames ] && continue; echo "== $$b"; $$b || exit 2; done
	@bench/goals.py build/bench --soak-levels $(SOAK_LEVELS)

# The funnel on SQLite and ClickHouse by number of players (docs/funnel.md); the populations stay in build/funnel-bench.
FUNNEL_PLAYERS ?= 10000 100000 1000000
bench-funnel: release
	bench/funnel.py build/release/pinlock build/funnel-bench --players $(FUNNEL_PLAYERS)

web:
	@scripts/install-deps web
	scripts/web/build-page build/web $(JOBS)

web-serve: web
	scripts/web/serve build/web --host $(WEB_HOST) --port $(WEB_PORT)

# Plays two levels by touch in headless Chromium at a phone's size (screenshots land in build/web-test), then
# the guided level through the accessibility tree alone.
test-web: web
	node web/test/play.mjs build/web build/web-test
	node web/test/screen_reader.mjs build/web build/web-test

fuzz:
	@scripts/install-deps --fuzz
	scripts/fuzz-build $(JOBS)
	FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_JOBS=$(FUZZ_JOBS) FUZZ_TIMEOUT=$(FUZZ_TIMEOUT) FUZZ_TARGETS="$(FUZZ_TARGETS)" \
		scripts/run-fuzz

format:
	clang-format -i $$(git ls-files '*.cpp' '*.hpp')

clean:
	rm -rf build
