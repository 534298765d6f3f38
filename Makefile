# Convenience targets: dependencies, configure, build, run and test.
BUILD ?= build
PREFIX ?= /usr/local
JOBS ?= $(shell nproc)

# Ninja keeps every core busy where make leaves most of them idle. A build folder configured
# before keeps the generator it was made with, since CMake refuses to switch it in place.
NINJA := $(shell command -v ninja 2>/dev/null)
generator_for = $(if $(NINJA),$(if $(wildcard $(1)/CMakeCache.txt),,-G Ninja))
configure_in = cmake -S . -B $(1) $(call generator_for,$(1))

.PHONY: deps configure build run test bench install clean fuzz test-asan

deps:
	scripts/install-deps

configure: deps
	$(call configure_in,$(BUILD)) -DCMAKE_BUILD_TYPE=Release

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/quillnote

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# One program per bench/bench_*.cpp: the build folder holds other things named bench_*.
bench: configure
	cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	for s in bench/bench_*.cpp; do QT_QPA_PLATFORM=offscreen $(BUILD)/bench/$$(basename $$s .cpp) || exit 1; done

# Fuzzing with libFuzzer (clang): each target runs FUZZ_SECONDS on its seeds plus what it
# found before; new inputs collect in build-fuzz/corpus, crashes in build-fuzz/artifacts.
FUZZ_SECONDS ?= 60
FUZZERS := inifile cp932 tagspans lha
SANITIZER_ENV := ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=1 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizers/lsan.supp:print_suppressions=0

fuzz: deps
	$(call configure_in,build-fuzz) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DQUILL_FUZZ=ON
	cmake --build build-fuzz -j $(JOBS) --target fuzzers
	for t in $(FUZZERS); do \
	  mkdir -p build-fuzz/corpus/$$t build-fuzz/artifacts/$$t && \
	  $(SANITIZER_ENV) build-fuzz/bin/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) \
	    -artifact_prefix=build-fuzz/artifacts/$$t/ build-fuzz/corpus/$$t fuzz/corpus/$$t || exit 1; \
	done

# The whole test suite built with AddressSanitizer and UBSan (gcc); any report fails the test.
test-asan: deps
	$(call configure_in,build-asan) -DCMAKE_BUILD_TYPE=Debug -DQUILL_SANITIZE=ON
	cmake --build build-asan -j $(JOBS)
	cd build-asan && $(SANITIZER_ENV) QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) build-fuzz build-asan
