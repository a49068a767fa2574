# make run   - installs what is missing, builds, and starts the quiz
# make run-complete - the same for the complete edition (arkenta /complete)
# make test  - installs what is missing, builds, and runs the whole test suite
# make bench - builds and runs the benchmarks (ratios to memset/memcpy)
# make web   - builds the browser edition into $(BUILD)/web
# make dist  - the source tarball $(BUILD)/arkenta-VERSION.tar.gz of the
#              committed tree (the same bytes each time)
# make deb   - the Debian package, built in $(DEB_BUILD) from that tarball,
#              checked with lintian, desktop-file-validate and appstreamcli
# make deb-check - installs that package with apt, runs it from $(HOME),
#              then purges it and checks that nothing is left
# make windows - cross-builds arkenta.exe for 64-bit Windows (mingw-w64) in
#              $(WIN_BUILD) and packs $(WIN_BUILD)/arkenta-VERSION-windows-x64.zip
#              and its installer arkenta-VERSION-windows-x64-setup.exe (NSIS)
# make windows-test - builds the Windows tests and runs them under wine: the
#              portable ones, the Windows conventions', the exe on Xvfb
#              beside the Linux edition (its window, keys and screenshots),
#              the installer and uninstaller, and a second build of the exe
#              and the zip byte for byte the same

BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)

# Debian packages the build, the tests and the program need.
PACKAGES = cmake ninja-build g++ clang pkg-config libsdl2-dev libpng-dev \
  zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev console-setup-linux \
  xvfb xauth xdotool imagemagick libclang-rt-14-dev libx11-dev libxext-dev \
  libxtst-dev libxdamage-dev libcairo2-dev poppler-utils clang-format \
  x11-utils desktop-file-utils gettext fonts-dejavu-core

# The browser edition's toolchain (web-deps) and the browser its tests run
# in (web-test-deps). Node.js and npm come from Debian only where the
# machine has none.
WEB_PACKAGES = emscripten binaryen
WEB_TEST_PACKAGES = chromium
WEB_BUILD = $(BUILD)/web-cmake
WEB_OUT = $(BUILD)/web
WEB_NODE_MODULES = tests/web/node_modules
# Debian's emscripten finds its JavaScript tools (acorn) only there.
WEB_ENV = NODE_PATH=/usr/share/nodejs

.PHONY: pot windows windows-deps windows-test dist deb deb-check run run-complete test deps web-deps web-test-deps configure build bench fuzz measure previews \
  sheets web serve-web format-check lint-js clean

# Installs the Debian packages of the list that are missing; a command named
# in the second list counts as present when it is on the PATH.
define install_missing
	@missing=""; \
	for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	for c in $(2); do \
	  command -v $${c%%:*} >/dev/null || missing="$$missing $${c#*:}"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  if [ "$$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi; \
	  $$sudo apt-get update && \
	  $$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing; \
	fi
endef

deps:
	$(call install_missing,$(PACKAGES))

web-deps:
	$(call install_missing,$(WEB_PACKAGES),node:nodejs)

web-test-deps:
	$(call install_missing,$(WEB_TEST_PACKAGES),node:nodejs npm:npm)
	@$(MAKE) --no-print-directory $(WEB_NODE_MODULES)/.package-lock.json

# The browser tests' driver, exactly as the lock file pins it; it uses
# Debian's Chromium and downloads no browser of its own.
$(WEB_NODE_MODULES)/.package-lock.json: tests/web/package.json tests/web/package-lock.json
	cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund
	touch $@

configure: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD)/run && ./arkenta

run-complete: build
	cd $(BUILD)/run && ./arkenta /complete

test: build web web-test-deps
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# make pot - writes po/arkenta.pot, the template of the texts' catalogue,
#            from the code (a test fails while it is out of date)
pot: configure
	cmake --build $(BUILD) --target arkenta_pot

bench: build
	$(BUILD)/bench/arkenta_bench

# make format-check - fails if a C++ file of the repository is not formatted
#                     as .clang-format says (clang-format -i mends it)
format-check: deps
	git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

# make lint-js - eslint over the repository's JavaScript (the page, the
#               program's side, the service worker, the tools and the tests),
#               as tests/web/eslint.config.mjs says; eslint is pinned with
#               the browser tests' driver in tests/web/package-lock.json
lint-js:
	$(call install_missing,,node:nodejs npm:npm)
	@$(MAKE) --no-print-directory $(WEB_NODE_MODULES)/.package-lock.json
	$(WEB_NODE_MODULES)/.bin/eslint -c tests/web/eslint.config.mjs .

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

# make sheets - an example worksheet (medium, with its answer key) and the
#               foldable net of the asked question of each solid, and a
#               sample page of each kind of sheet, as PDF, into $(BUILD)/sheets
SHEETS_SEED ?= 1990
sheets: build
	rm -rf $(BUILD)/sheets && mkdir -p $(BUILD)/sheets
	for solid in tetrahedron hexahedron octahedron dodecahedron icosahedron; do \
	  $(BUILD)/run/arkenta-sheets --data $(BUILD)/run --type $$solid --level medium \
	    --seed $(SHEETS_SEED) -o $(BUILD)/sheets/worksheet-$$solid.pdf && \
	  $(BUILD)/run/arkenta-sheets --data $(BUILD)/run --type $$solid --level easy \
	    --questions 4 --foldable -o $(BUILD)/sheets/foldable-$$solid.pdf || exit 1; \
	done
	$(BUILD)/run/arkenta-sheets --data $(BUILD)/run --example --seed $(SHEETS_SEED) \
	  -o $(BUILD)/sheets/example.pdf
	@echo "Worksheets and foldable nets: $(BUILD)/sheets/*.pdf"

# make measure - CPU time in the menu and the quiz, and start-up to the first
#                frame, of the built program under Xvfb; then the same and the
#                frame pace, key latency and transfer size of the browser
#                edition in headless Chromium
measure: build web web-test-deps
	@status=0; tools/measure/measure.sh $(BUILD) || status=$$?; \
	node tools/measure/web_measure.mjs $(WEB_OUT) || status=1; exit $$status

# The browser edition: the program compiled to WebAssembly in a build folder
# of its own (emcmake), with the data files and the font of the native build.
web: build web-deps
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -G Ninja \
	  -DCMAKE_BUILD_TYPE=Release -DARKENTA_NATIVE_BUILD=$(abspath $(BUILD)) \
	  -DARKENTA_WEB_OUT=$(abspath $(WEB_OUT)) > $(BUILD)/web-configure.log || \
	  { cat $(BUILD)/web-configure.log; exit 1; }
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)
	@echo "The browser edition: $(WEB_OUT)/index.html (or make serve-web)"

# make serve-web - serves the browser edition on 127.0.0.1 (WEB_PORT, or a
#                  free port) and prints its address
WEB_PORT ?= 8640
serve-web: web
	node tools/web/serve.mjs $(WEB_OUT) $(WEB_PORT)

# The Windows edition: Debian's mingw-w64 (the POSIX threads flavour), its
# zlib, and wine to run the tests. The data files and the font come from the
# native build, as for the browser edition.
WIN_BUILD ?= build-windows
WIN_PACKAGES = g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix \
  binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev libz-mingw-w64-dev imagemagick \
  nsis zip
WIN_TEST_PACKAGES = wine wine64 xvfb xdotool x11-utils

windows-deps:
	$(call install_missing,$(WIN_PACKAGES))

windows: build windows-deps
	cmake -S . -B $(WIN_BUILD) -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DARKENTA_TESTS=OFF \
	  -DARKENTA_NATIVE_BUILD=$(abspath $(BUILD)) > $(BUILD)/windows-configure.log || \
	  { cat $(BUILD)/windows-configure.log; exit 1; }
	cmake --build $(WIN_BUILD) -j $(JOBS)
	@echo "The Windows edition: $(WIN_BUILD)/run/arkenta.exe, $(WIN_BUILD)/arkenta-$(VERSION)-windows-x64.zip and its installer $(WIN_BUILD)/arkenta-$(VERSION)-windows-x64-setup.exe"

# The tests run under wine in a Windows of their own (the wine prefix in
# the build folder, made once); the exe's window test needs Xvfb.
WIN_ENV = WINEPREFIX=$(abspath $(WIN_BUILD))/wine-prefix WINEDEBUG=-all \
  WINEDLLOVERRIDES="mscoree,mshtml="
windows-test: windows
	$(call install_missing,$(WIN_TEST_PACKAGES))
	cmake -S . -B $(WIN_BUILD) -DARKENTA_TESTS=ON > $(BUILD)/windows-configure.log
	cmake --build $(WIN_BUILD) -j $(JOBS)
	$(WIN_ENV) wineboot --init
	cd $(WIN_BUILD) && $(WIN_ENV) ctest --output-on-failure -j $(JOBS)

# The release, from the one place that names it.
VERSION := $(shell sed -n 's/^project.arkenta VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
DIST = $(BUILD)/arkenta-$(VERSION).tar.gz
DEB_BUILD ?= build-deb
DEB = $(DEB_BUILD)/arkenta_$(VERSION)_$(shell dpkg --print-architecture).deb
# What building and checking the package needs besides its Build-Depends.
DEB_TOOLS = debhelper dpkg-dev lintian desktop-file-utils appstream
DEB_BUILD_DEPS = cmake console-setup-linux gettext libcairo2-dev libpng-dev \
  libsdl2-dev libx11-dev libxext-dev ninja-build pkg-config zlib1g-dev

# git archive orders the entries by path, gives every one the commit's time
# and owner root; gzip -n keeps the time and name out of its header.
dist:
	@git diff --quiet HEAD || echo "make dist: uncommitted changes are left out"
	mkdir -p $(BUILD)
	git archive --format=tar --prefix=arkenta-$(VERSION)/ HEAD | gzip -n -9 > $(DIST).part
	mv $(DIST).part $(DIST)
	@echo "The source tarball: $(DIST)"

deb: dist
	$(call install_missing,$(DEB_TOOLS) $(DEB_BUILD_DEPS))
	@changelog=$$(dpkg-parsechangelog -l debian/changelog -S Version); \
	if [ "$$changelog" != "$(VERSION)" ]; then \
	  echo "debian/changelog is at $$changelog, CMakeLists.txt at $(VERSION)"; exit 1; \
	fi
	rm -rf $(DEB_BUILD) && mkdir -p $(DEB_BUILD)
	tar -xzf $(DIST) -C $(DEB_BUILD)
	cd $(DEB_BUILD)/arkenta-$(VERSION) && dpkg-buildpackage -b -us -uc
	lintian --pedantic --fail-on error,warning $(DEB_BUILD)/arkenta_$(VERSION)_*.changes
	rm -rf $(DEB_BUILD)/contents && dpkg-deb -x $(DEB) $(DEB_BUILD)/contents
	@# Silent but for the hint that the entry is in two main categories:
	@# Education and Game, on purpose, as educational games are.
	@said=$$(desktop-file-validate $(DEB_BUILD)/contents/usr/share/applications/*.desktop 2>&1) || \
	  { echo "$$said"; exit 1; }; \
	rest=$$(printf '%s\n' "$$said" | grep -v 'contains more than one main category' | grep .); \
	if [ -n "$$rest" ]; then echo "$$rest"; exit 1; fi; \
	echo "desktop-file-validate: clean (Education and Game: two main categories, as meant)"
	appstreamcli validate --no-net $(DEB_BUILD)/contents/usr/share/metainfo/*.metainfo.xml
	@echo "The package: $(DEB)"

deb-check: deb
	tools/install/deb_round_trip.sh $(DEB)

clean:
	rm -rf $(BUILD) $(DEB_BUILD) $(WIN_BUILD)
