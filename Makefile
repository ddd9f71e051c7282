# The two commands of the README: `make run` and `make test`.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
# The tests wait on the disk (every record write is flushed) and on the
# programs they start much of the time, so twice as many run as there are
# processors: a fifth less time for the suite, the same results.
TEST_JOBS  ?= $(shell echo $$(( $(JOBS) * 2 )))
CMAKE_ARGS ?=

.PHONY: run test deps build asan-test clean install package

deps:
	@bash tools/install-deps.sh

# Ninja when installed (the install step installs it): it starts a target's
# compilations while the libraries it links are still being built, where make
# waits for them. A build folder keeps the generator it was made with.
GENERATOR = $$(test -f $(1)/CMakeCache.txt || ! command -v ninja >/dev/null || echo -G Ninja)

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(call GENERATOR,$(BUILD)) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@bash tools/run-program.sh $(BUILD)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(TEST_JOBS)

asan-test: deps
	cmake -S . -B $(ASAN_BUILD) $(call GENERATOR,$(ASAN_BUILD)) -DCMAKE_BUILD_TYPE=Debug -DODAVO_SANITIZE=ON -DODAVO_BUILD_BENCH=OFF $(CMAKE_ARGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# Installs under PREFIX (default /usr/local): programs, desktop entry, icons, help.
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# A Debian package in $(BUILD): odavo-lite_<version>_<arch>.deb and its
# -dbgsym .ddeb. MAINTAINER="Name <address>" sets the package's maintainer
# (kept in the build's cache; DEBFULLNAME/DEBEMAIL serve too).
MAINTAINER ?=
package: build
	$(if $(MAINTAINER),cmake -S . -B $(BUILD) "-DODAVO_PACKAGE_MAINTAINER=$(MAINTAINER)")
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
