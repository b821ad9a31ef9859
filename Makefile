# Convenience front end: `make test` configures, builds and runs every test;
# `make test SANITIZE=1` does the same with AddressSanitizer and UBSan;
# `make run` builds the program and starts it (FILES="a.qzd b.qzd" opens
# those documents).
JOBS ?= $(shell nproc)
ifeq ($(SANITIZE),1)
BUILD ?= build-asan
CMAKE_FLAGS += -DBASTRA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
else
BUILD ?= build
endif

.PHONY: all configure build test run clean fuzz

all: build

configure:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The program says itself, in one sentence and with status 2, when there is
# no display to show it on.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target bastra32
	$(BUILD)/bin/bastra32 $(FILES)

clean:
	rm -rf build build-asan build-fuzz

# The stream fuzz target (clang, every library instrumented, the sanitizers
# on): builds it, writes the seed corpus, and fuzzes for FUZZ_TIME seconds.
FUZZ_TIME ?= 600
FUZZ_ENV = LSAN_OPTIONS=suppressions=$(CURDIR)/fuzz/stream/lsan.supp
fuzz:
	CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DBASTRA_FUZZ=ON -DBASTRA_BENCH=OFF
	cmake --build build-fuzz -j $(JOBS) --target stream_fuzz stream_fuzz_seeds
	$(FUZZ_ENV) build-fuzz/bin/stream_fuzz_seeds build-fuzz/fuzz-corpus
	mkdir -p build-fuzz/fuzz-findings
	$(FUZZ_ENV) build-fuzz/bin/stream_fuzz build-fuzz/fuzz-corpus -max_total_time=$(FUZZ_TIME) -timeout=10 \
	  -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix=build-fuzz/fuzz-findings/
