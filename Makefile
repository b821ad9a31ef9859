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

# The fuzz targets of fuzz/ (clang, every library instrumented, the
# sanitizers on): builds them, keeps each one's corpus in the build
# (build-fuzz/corpus/<target>, seeded from the targets' own seeds), and
# fuzzes each for its share of FUZZ_TIME seconds. Every target runs; a
# finding (build-fuzz/fuzz-findings/<target>-*) fails the rule at the end.
FUZZ_TIME ?= 600
FUZZ_TARGETS = stream_fuzz oldjob_fuzz wall_fuzz
FUZZ_SHARE = $(shell expr $(FUZZ_TIME) / $(words $(FUZZ_TARGETS)))
FUZZ_ENV = LSAN_OPTIONS=suppressions=$(CURDIR)/fuzz/stream/lsan.supp
fuzz:
	CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DBASTRA_FUZZ=ON -DBASTRA_BENCH=OFF
	cmake --build build-fuzz -j $(JOBS) --target $(FUZZ_TARGETS) stream_fuzz_seeds
	mkdir -p $(addprefix build-fuzz/corpus/,$(FUZZ_TARGETS)) build-fuzz/fuzz-findings
	# The seed writer tries every class under every entry and keeps what
	# reads cleanly; it runs with leak detection on like the targets.
	build-fuzz/bin/stream_fuzz_seeds build-fuzz/corpus/stream_fuzz
	cp fuzz/oldjob/seeds/*.JOB build-fuzz/corpus/oldjob_fuzz/
	@status=0; for t in $(FUZZ_TARGETS); do \
	  echo "== $$t for $(FUZZ_SHARE) s"; \
	  $(FUZZ_ENV) build-fuzz/bin/$$t build-fuzz/corpus/$$t -max_total_time=$(FUZZ_SHARE) -timeout=10 \
	    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix=build-fuzz/fuzz-findings/$$t- || status=1; \
	done; exit $$status
