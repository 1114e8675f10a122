# pinlock: `make play` to play, `make test` for everything CI checks.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# Test programs that hold the concurrency suites (suite names ending in Concurrency), rebuilt with ThreadSanitizer.
TSAN_TARGETS ?= test_engine

# `make fuzz`: every harness under tests/fuzz (or FUZZ_TARGETS) for FUZZ_SECONDS, FUZZ_JOBS at once (needs clang).
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 4

.PHONY: all deps release play test test-debug test-asan test-tsan bench fuzz format clean

all: release

deps:
	@scripts/install-deps

release: deps
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPINLOCK_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build build/release -j $(JOBS) --target pinlock

play: release
	./build/release/pinlock

test: deps test-debug test-asan test-tsan

test-debug:
	cmake -S . -B build/debug -G Ninja -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS)
	cmake --build build/debug -j $(JOBS)
	ctest --test-dir build/debug --output-on-failure -j $(JOBS)

test-asan:
	cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPINLOCK_SANITIZE=address,undefined $(CMAKE_FLAGS)
	cmake --build build/asan -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --test-dir build/asan --output-on-failure -j $(JOBS)

test-tsan:
	cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPINLOCK_SANITIZE=thread $(CMAKE_FLAGS)
	cmake --build build/tsan -j $(JOBS) --target $(shell for t in $(TSAN_TARGETS); do [ -d tests/$${t#test_} ] && echo $$t; done)
	TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build/tsan --output-on-failure -j $(JOBS) -R Concurrency

bench: deps
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DPINLOCK_BENCH=ON -DPINLOCK_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build build/bench -j $(JOBS)
	@for b in build/bench/bench/bench_*; do echo "== $$b"; $$b || exit 1; done

fuzz:
	@scripts/install-deps --fuzz
	scripts/fuzz-build $(JOBS)
	FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_JOBS=$(FUZZ_JOBS) FUZZ_TARGETS="$(FUZZ_TARGETS)" scripts/run-fuzz

format:
	clang-format -i $$(git ls-files '*.cpp' '*.hpp')

clean:
	rm -rf build
