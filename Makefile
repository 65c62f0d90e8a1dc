# Velorin: `make` installs what is missing and builds; `make run` builds the program alone and
# starts it; `make test` builds everything and runs the whole suite headless; `make package`
# builds the Debian package into build/.
BUILD ?= build
JOBS  ?= $(shell nproc)
VERSION := $(shell grep -m1 -o 'project.Velorin VERSION [0-9.]*' CMakeLists.txt | cut -d' ' -f3)

.PHONY: all deps configure build program run test package package-check benchmarks sanitize monkey fuzz \
        fuzz-check format-check clean windows-deps windows windows-test \
        web-deps web web-serve web-test

all: build

deps:
	@tools/install-deps.sh

CONFIGURE = cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
            $(CMAKE_FLAGS)

# Everything, the tests and benchmarks with it. CMAKE_FLAGS adds settings (CI: warnings as errors).
configure: deps
	$(CONFIGURE) -DBUILD_TESTING=ON

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The simulator and the batch tool alone: the tree configured without any test code.
program: deps
	$(CONFIGURE) -DBUILD_TESTING=OFF
	cmake --build $(BUILD) -j $(JOBS) --target velorin velorin-spectrum

run: program
	./$(BUILD)/velorin

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The Debian package, build/velorin_<version>_<arch>.deb, installing into /usr.
package: build
	cd $(BUILD) && cpack -G DEB

# The package and its metadata through Debian's own checkers: lintian (no errors; the warnings
# kept are listed in docs/packaging.md), desktop-file-validate and appstreamcli; and the package
# depends on Qt's own translations, which a Hungarian run loads.
package-check: package
	lintian --fail-on error,warning --suppress-tags-from-file packaging/lintian-kept-warnings \
	  $(BUILD)/velorin_$(VERSION)_*.deb
	dpkg-deb -f $(BUILD)/velorin_$(VERSION)_*.deb Depends | grep -qw 'qt6-translations-l10n'
	desktop-file-validate packaging/hu.velorin.Velorin.desktop > $(BUILD)/desktop-file-validate.log
	! grep -E '(error|warning):' $(BUILD)/desktop-file-validate.log
	appstreamcli validate --no-net $(BUILD)/packaging/hu.velorin.Velorin.metainfo.xml

benchmarks: build
	for b in $(BUILD)/benchmarks/*/velorin-*-bench; do $$b; done

# Every tracked C++ file as the repository's .clang-format has it, by Debian 12's clang-format 14
# (tools/check-format.sh refuses any other major version); changes nothing.
format-check: deps
	tools/check-format.sh

# The whole suite built with AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer; then
# the batch tool's threaded runs built with ThreadSanitizer in a tree of their own (only the
# tool's tests and the tool, so that it stays small) and run: every test of SpectrumRun, whose
# runs use 1 to 3 threads, and the command-line check with its threads and shares.
SANITIZE_BUILD ?= build-sanitize
TSAN_BUILD ?= build-tsan
sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELORIN_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitize/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)
	cmake -S . -B $(TSAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELORIN_TSAN=ON $(CMAKE_FLAGS)
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target velorin_spectrumtool_tests velorin-spectrum
	cd $(TSAN_BUILD) && TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
	  ctest --output-on-failure -j $(JOBS) -R '^(SpectrumRun\.|velorin_spectrum_cli$$)'

# The monkey (tests/monkey): random user actions over every window for MONKEY_SECONDS, with the
# invariants checked after each, built with the sanitizers in its own tree. MONKEY_SEED empty takes
# a seed from the clock; the run prints the seed it uses, and the same seed replays the run.
MONKEY_SECONDS ?= 60
MONKEY_SEED ?=
MONKEY_BUILD ?= build-monkey
monkey: deps
	cmake -S . -B $(MONKEY_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELORIN_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(MONKEY_BUILD) -j $(JOBS) --target velorin-monkey
	QT_QPA_PLATFORM=offscreen MONKEY_SECONDS=$(MONKEY_SECONDS) MONKEY_SEED=$(MONKEY_SEED) \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitize/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:abort_on_error=1 \
	  $(MONKEY_BUILD)/tests/monkey/velorin-monkey

# libFuzzer harnesses (tests/fuzz), built with clang from the program's own libraries
# (VELORIN_FUZZ) and run FUZZ_PARALLEL at a time (default: every core) for FUZZ_SECONDS each, after
# their seed corpora and the earlier findings (tests/fuzz/findings) are replayed through them.
# `make fuzz` keeps a working corpus under FUZZ_BUILD that grows from run to run; `make
# fuzz-check` (CI) starts afresh from the repository's seeds, in FUZZ_BUILD/check.
FUZZ_SECONDS ?= 60
FUZZ_PARALLEL ?= $(JOBS)
FUZZ_BUILD ?= build-fuzz
fuzz: deps
	FUZZ_BUILD=$(FUZZ_BUILD) JOBS=$(JOBS) FUZZ_PARALLEL=$(FUZZ_PARALLEL) tests/fuzz/run-fuzzers.sh $(FUZZ_SECONDS)

fuzz-check: deps
	FUZZ_CHECK=1 FUZZ_BUILD=$(FUZZ_BUILD) JOBS=$(JOBS) FUZZ_PARALLEL=$(FUZZ_PARALLEL) \
	  tests/fuzz/run-fuzzers.sh $(FUZZ_SECONDS)

# Velorin for Windows, cross-built here with mingw-w64 (tools/build-windows.sh): Qt, libjpeg-turbo,
# GSL and GoogleTest cross-built once into ~/.cache/velorin/windows; then build-windows/ holds
# Velorin-<version>-windows-x64.zip and Velorin-<version>-setup.exe. `make windows-test` builds
# the suite as well and runs it under wine. WIN_JOBS limits the compilations.
WIN_BUILD ?= build-windows
WIN_JOBS ?= 8
windows-deps:
	@tools/install-windows-deps.sh

windows: windows-deps
	WIN_BUILD=$(WIN_BUILD) JOBS=$(WIN_JOBS) tools/build-windows.sh package

windows-test: windows-deps
	WIN_BUILD=$(WIN_BUILD) JOBS=$(WIN_JOBS) tools/build-windows.sh test

# Velorin for the browser, cross-built here with Debian's emscripten (tools/build-web.sh): Qt,
# libjpeg-turbo and GSL cross-built once into ~/.cache/velorin/web; then build-web/site/ holds the
# static site (page, program, brotli and gzip copies) that any web server can host.
# `make web-serve` serves it on http://127.0.0.1:WEB_PORT/ for a try; `make web-test` drives it
# in headless Chromium (tests/web). WEB_JOBS limits the compilations.
WEB_BUILD ?= build-web
WEB_JOBS ?= 8
WEB_PORT ?= 8029
web-deps:
	@tools/install-web-deps.sh

web: web-deps
	WEB_BUILD=$(WEB_BUILD) JOBS=$(WEB_JOBS) tools/build-web.sh

web-serve: web
	python3 tools/serve-web.py $(WEB_BUILD)/site $(WEB_PORT)

# The page's downloads are read back with the desktop's batch tool, built here when missing.
web-test: web configure
	cmake --build $(BUILD) -j $(JOBS) --target velorin-spectrum
	WEB_BUILD=$(WEB_BUILD) VELORIN_SPECTRUM_TOOL=$(BUILD)/velorin-spectrum tests/web/run-web-test.sh

clean:
	rm -rf $(BUILD)
