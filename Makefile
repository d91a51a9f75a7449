# The two set-up commands: `make run` builds and starts the game, `make test` builds with
# AddressSanitizer and UBSan and runs every test.
.PHONY: run test build release asan bench setup clean

JOBS ?= $(shell nproc)
ARGS ?=

setup:
	./scripts/setup.sh

release: setup
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

run: release
	./build/release/app/bastion $(ARGS)

asan: setup
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)

test: asan
	ctest --preset asan -j $(JOBS)

bench: release
	for b in build/release/bench/*_bench; do $$b; done

clean:
	rm -rf build
