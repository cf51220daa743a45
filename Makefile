PRESET ?= release
BIN := build/$(PRESET)/bin
SOURCES = $(shell find src tools tests -name '*.cpp' -o -name '*.h')
# What the game needs to be built and played. The server, the tests and the style need the other groups besides.
GAME_PACKAGES := build game baking

.PHONY: run display build test bench format check-style packages game-packages style-packages configure configure-all

run: display configure
	@echo "Building the game and baking its content"
	@cmake --build --preset $(PRESET) --target sponkler content
	@$(BIN)/sponkler $(ARGS)

# Said before the minutes of building, which would end in the same news. --help and --version need no window.
display:
ifeq ($(if $(filter --help -h --version,$(ARGS)),x,$(DISPLAY)$(WAYLAND_DISPLAY)$(SDL_VIDEODRIVER)),)
	@echo "The game opens a window, and there is no display here: DISPLAY and WAYLAND_DISPLAY are unset." >&2
	@echo "Over SSH, connect with 'ssh -X' (or 'ssh -Y') to see the window on your own screen, or run" >&2
	@echo "'make run' in a terminal on the machine's own desktop." >&2
	@exit 1
endif

build: configure-all
	@echo "Building everything and baking the content"
	@cmake --build --preset $(PRESET)

test: build
	@echo "Running the tests"
	@ctest --preset $(PRESET) --parallel $(shell nproc)

bench: build
	@echo "Running the benchmarks"
	@$(BIN)/sponkler-bench $(ARGS)

format: style-packages
	@clang-format-19 -i $(SOURCES)

check-style: style-packages
	@echo "Checking the formatting and the floors"
	@clang-format-19 --dry-run --Werror $(SOURCES)
	@tools/check_floors

packages:
	@tools/install_packages packages.txt

game-packages:
	@tools/install_packages packages.txt $(GAME_PACKAGES)

style-packages:
	@tools/install_packages packages.txt style

configure: game-packages
	@test -f build/$(PRESET)/build.ninja || cmake --preset $(PRESET)

# Configured by `make run` alone, the build has the game but not the server and the tests.
configure-all: packages
	@grep -qx 'SPONKLER_WHOLE:INTERNAL=ON' build/$(PRESET)/CMakeCache.txt 2>/dev/null || cmake --preset $(PRESET)
