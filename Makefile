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

.PHONY: all configure build test run clean fuzz-build fuzz-replay fuzz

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
# sanitizers on). `make fuzz-build` builds them and writes each one's seeds
# into build-fuzz/seeds/<target>: the stream seed writer's records, the job
# files of fuzz/oldjob/seeds, and for wall_fuzz the stream seeds' wall
# records (without the first byte, which chooses the stream entry) and the
# values of the section database's lines. The seed writer tries every class
# under every entry and keeps what reads cleanly; it runs with leak
# detection on like the targets.
FUZZ_TARGETS = stream_fuzz oldjob_fuzz wall_fuzz
FUZZ_ENV = LSAN_OPTIONS=suppressions=$(CURDIR)/fuzz/stream/lsan.supp
FUZZ_SEEDS = build-fuzz/seeds
FUZZ_FLAGS = -timeout=10 -rss_limit_mb=2048
fuzz-build:
	CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DBASTRA_FUZZ=ON -DBASTRA_BENCH=OFF
	cmake --build build-fuzz -j $(JOBS) --target $(FUZZ_TARGETS) stream_fuzz_seeds
	rm -rf $(FUZZ_SEEDS)
	mkdir -p $(addprefix $(FUZZ_SEEDS)/,$(FUZZ_TARGETS)) build-fuzz/fuzz-findings
	$(FUZZ_ENV) build-fuzz/bin/stream_fuzz_seeds $(FUZZ_SEEDS)/stream_fuzz
	cp fuzz/oldjob/seeds/*.JOB $(FUZZ_SEEDS)/oldjob_fuzz/
	for f in $(FUZZ_SEEDS)/stream_fuzz/ptr_Wall-*; do tail -c +2 "$$f" > $(FUZZ_SEEDS)/wall_fuzz/$${f##*/}; done
	awk -v dir=$(FUZZ_SEEDS)/wall_fuzz 'i = index($$0, "=") { f = dir "/section-" NR; printf "%s", substr($$0, i + 1) > f; close(f) }' \
	  data/walllib/sections.qdb

# CI's check of the fuzz targets: each runs once over its seeds (no
# fuzzing); a seed that crashes, hangs, leaks or trips a sanitizer fails
# the rule, after every target has run.
fuzz-replay: fuzz-build
	@status=0; for t in $(FUZZ_TARGETS); do \
	  echo "== $$t over its seeds"; \
	  $(FUZZ_ENV) build-fuzz/bin/$$t $(FUZZ_SEEDS)/$$t -runs=0 $(FUZZ_FLAGS) \
	    -artifact_prefix=build-fuzz/fuzz-findings/$$t- || status=1; \
	done; exit $$status

# Fuzzes each target for its share of FUZZ_TIME seconds, with its corpus
# kept in the build (build-fuzz/corpus/<target>, seeded from its seeds).
# Every target runs; a finding (build-fuzz/fuzz-findings/<target>-*) fails
# the rule at the end.
FUZZ_TIME ?= 600
FUZZ_SHARE = $(shell expr $(FUZZ_TIME) / $(words $(FUZZ_TARGETS)))
fuzz: fuzz-build
	@status=0; for t in $(FUZZ_TARGETS); do \
	  mkdir -p build-fuzz/corpus/$$t && cp $(FUZZ_SEEDS)/$$t/* build-fuzz/corpus/$$t/; \
	  echo "== $$t for $(FUZZ_SHARE) s"; \
	  $(FUZZ_ENV) build-fuzz/bin/$$t build-fuzz/corpus/$$t -max_total_time=$(FUZZ_SHARE) $(FUZZ_FLAGS) \
	    -print_final_stats=1 -artifact_prefix=build-fuzz/fuzz-findings/$$t- || status=1; \
	done; exit $$status
