# The two familiar commands: `make` builds the deliverables into dist/, `make test` runs every test.
BUILD  ?= build
PREFIX ?= $(BUILD)/wineprefix
PREFIX32 ?= $(BUILD)/wineprefix32
JOBS   ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all setup configure test bench clean

all: configure
	cmake --build $(BUILD) -j $(JOBS) --target dist

setup:
	@sh scripts/setup.sh || sudo sh scripts/setup.sh

configure: setup
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) \
	  -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/i686-w64-mingw32.cmake $(CMAKE_FLAGS)

test: configure
	cmake --build $(BUILD) -j $(JOBS)
	sh scripts/wine-prefix.sh start $(PREFIX) win64
	sh scripts/wine-prefix.sh start $(PREFIX32) win32
	cd $(BUILD) && ctest -j $(JOBS) --output-on-failure --timeout 600; \
	  rc=$$?; cd $(CURDIR) && sh scripts/wine-prefix.sh stop $(PREFIX) && sh scripts/wine-prefix.sh stop $(PREFIX32); exit $$rc

# Start-up bench, not part of `make test`: builds every row's executable and the bench's tools in
# each machine's tree (the main one and the sub-builds that editions.json names), then prints the figures.
bench: configure
	cmake --build $(BUILD) -j $(JOBS) --target dist launcher-tool bench_tools
	for dir in $$(python3 bench/run.py --build $(BUILD) --machine-folders); do \
	  cmake --build $$dir -j $(JOBS) --target bench_tools || exit 1; done
	python3 bench/run.py --build $(BUILD) --markdown $(BUILD)/bench-results.md

clean:
	rm -rf $(BUILD) dist
