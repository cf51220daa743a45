PRESET ?= release
BIN := build/$(PRESET)/bin
SOURCES = $(shell find src tools tests -name '*.cpp' -o -name '*.h')

.PHONY: run build test bench format check-style packages configure

run: configure
	@echo "Building the game and baking its content"
	@cmake --build --preset $(PRESET) --target sponkler content
	@$(BIN)/sponkler $(ARGS)

build: configure
	@echo "Building everything and baking the content"
	@cmake --build --preset $(PRESET)

test: build
	@echo "Running the tests"
	@ctest --preset $(PRESET) --parallel $(shell nproc)

bench: build
	@echo "Running the benchmarks"
	@$(BIN)/sponkler-bench $(ARGS)

format: packages
	@clang-format-19 -i $(SOURCES)

check-style: packages
	@echo "Checking the formatting and the floors"
	@clang-format-19 --dry-run --Werror $(SOURCES)
	@tools/check_floors

packages:
	@tools/install_packages packages.txt

configure: packages
	@test -f build/$(PRESET)/build.ninja || cmake --preset $(PRESET)
