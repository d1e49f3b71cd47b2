# The two commands of the README: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: run test setup bench

setup:
	@tools/setup.sh $(BUILD) $(CMAKE_ARGS)

run: setup
	ninja -C $(BUILD)
	$(BUILD)/cli/zylos "go 100" "CLI.println(\"Ran \" + Simulator.stepNumber + \" steps of '\" + Simulator.expdef_title + \"'.\");" -q

test: setup
	ninja -C $(BUILD)
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The peer table: ZyloScript against Lua 5.4 and CPython on the same programs.
bench:
	@tools/setup.sh build-bench -DZYLO_BENCH=ON -DZYLO_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
	ninja -C build-bench
	build-bench/bench/peers/peer_bench
