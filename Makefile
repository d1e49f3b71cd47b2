# The commands of the README, `make run`, `make test`, `make animora` and `make vivarion`, and `make fuzz`.
BUILD ?= build
JOBS ?= $(shell nproc)
# make fuzz: every fuzz target built with clang in its own directory and run
# FUZZ_SECONDS each, FUZZ_JOBS at once; fails when any of them finds something.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 6

.PHONY: run test setup bench fuzz animora vivarion

setup:
	@tools/setup.sh $(BUILD) $(CMAKE_ARGS)

# make run: the standard experiment from the simplest genotype for RUN_STEPS steps, a progress
# line every REPORT_EVERY steps, saved at the end to build/zylos/data/scripts_output/standard_run.expt.
RUN_STEPS ?= 20000000
REPORT_EVERY ?= 1000000

run: setup
	ninja -C $(BUILD)
	$(BUILD)/zylos/zylos "Simulator.init();" "ExpProperties.run_steps = $(RUN_STEPS);" \
	  "ExpProperties.report_every = $(REPORT_EVERY);" "run" -q

# make animora, make vivarion: a desktop program built and started over the
# resources the build copies beside it.
animora: setup
	ninja -C $(BUILD) zylotica-animora
	$(BUILD)/desktop/app/linux/zylotica-animora

vivarion: setup
	ninja -C $(BUILD) Vivarion
	$(BUILD)/desktop/windows/Vivarion

test: setup
	ninja -C $(BUILD)
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# make bench: every benchmark binary built for Release, one table of all their
# results, then the peer table (ZyloScript against Lua 5.4 and CPython on the same programs).
# BENCH_ARGS go to every binary, e.g. BENCH_ARGS=--benchmark_filter=f1ToF0.
bench:
	@tools/setup.sh build-bench -DZYLO_WERROR=ON -DZYLO_BENCH=ON -DZYLO_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
	ninja -C build-bench
	tools/run_benchmarks.py build-bench $(BENCH_ARGS)
	build-bench/bench/peers/peer_bench

fuzz:
	@tools/setup.sh $(FUZZ_BUILD) -DZYLO_FUZZ=ON -DZYLO_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ $(CMAKE_ARGS)
	ninja -C $(FUZZ_BUILD) -j $(FUZZ_JOBS)
	tools/run_fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_JOBS)
