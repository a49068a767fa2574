# make run   - installs what is missing, builds, and starts the quiz
# make test  - installs what is missing, builds, and runs the whole test suite
# make bench - builds and runs the benchmarks (ratios to memset/memcpy)

BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)

# Debian packages the build, the tests and the program need.
PACKAGES = cmake ninja-build g++ clang pkg-config libsdl2-dev libpng-dev \
  zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev console-setup-linux \
  xvfb xauth xdotool imagemagick libclang-rt-14-dev libx11-dev \
  libcairo2-dev poppler-utils

.PHONY: run test deps configure build bench fuzz measure previews sheets clean

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  if [ "$$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi; \
	  $$sudo apt-get update && \
	  $$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing; \
	fi

configure: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD)/run && ./arkenta

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	$(BUILD)/bench/arkenta_bench

# make fuzz  - the libFuzzer targets (clang, own build folder) for
#              FUZZ_SECONDS each, seeded from the data files of $(BUILD)/run
FUZZ_SECONDS ?= 60
FUZZ_BUILD ?= build-fuzz
fuzz: build
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DARKENTA_FUZZ=ON
	cmake --build $(FUZZ_BUILD) --target fuzz_targets -j $(JOBS)
	fuzz/run_fuzz.sh $(FUZZ_BUILD) $(BUILD)/run $(FUZZ_SECONDS)

# One contact sheet per object type: the quiz screen (net and three
# candidates) of every level-0 question, into $(BUILD)/previews.
previews: build
	rm -rf $(BUILD)/previews && mkdir -p $(BUILD)/previews
	for t in 0 1 2 3 4; do \
	  $(BUILD)/run/arkenta-preview --data $(BUILD)/run --type $$t --level 0 \
	    --sheet $(BUILD)/previews/type$$t && \
	  montage $(BUILD)/previews/type$$t/*.png -tile 5x -geometry 320x175+3+3 \
	    -background '#303030' $(BUILD)/previews/type$$t-level0.png || exit 1; \
	done
	@echo "Contact sheets: $(BUILD)/previews/type*-level0.png"

# make sheets - an example worksheet (level 1, with its answer key) and the
#               foldable net of the asked question of each solid, as PDF,
#               into $(BUILD)/sheets
SHEETS_SEED ?= 1990
sheets: build
	rm -rf $(BUILD)/sheets && mkdir -p $(BUILD)/sheets
	t=0; for solid in tetrahedron hexahedron octahedron dodecahedron icosahedron; do \
	  $(BUILD)/run/arkenta-sheets --data $(BUILD)/run --type $$t --level 1 \
	    --seed $(SHEETS_SEED) -o $(BUILD)/sheets/worksheet-$$solid.pdf && \
	  $(BUILD)/run/arkenta-sheets --data $(BUILD)/run --type $$t --level 0 \
	    --questions 3 --foldable -o $(BUILD)/sheets/foldable-$$solid.pdf || exit 1; \
	  t=$$((t + 1)); \
	done
	@echo "Worksheets and foldable nets: $(BUILD)/sheets/*.pdf"

# make measure - CPU time in the menu and the quiz, and start-up to the first
#                frame, of the built program under Xvfb
measure: build
	tools/measure/measure.sh $(BUILD)

clean:
	rm -rf $(BUILD)
