# Thin wrapper over CMake. `make run` starts the designer, `make test` runs the whole suite.
# `make install` installs into PREFIX (default /usr/local), staged below DESTDIR when
# given; `make package` builds the Debian package in build-package/.
SANITIZE ?= 0
PREFIX ?= /usr/local
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc)

ifeq ($(SANITIZE),1)
BUILD_DIR ?= build-sanitize
CMAKE_FLAGS = -DCMAKE_BUILD_TYPE=Debug -DQUILLARD_SANITIZE=ON
else
BUILD_DIR ?= build
CMAKE_FLAGS = -DCMAKE_BUILD_TYPE=RelWithDebInfo
endif

# The programs an installation holds; `make run` builds only the two it starts.
PROGRAMS = quillard tarn-faxd cvrtool
# A build tree that `make run` or `make install` configures first leaves the tests out, so
# that their packages are not needed; `make test` and `make build` turn them on.
TESTS_UNLESS_CONFIGURED = $(if $(wildcard $(BUILD_DIR)/CMakeCache.txt),,-DQUILLARD_TESTS=OFF)

.PHONY: deps configure build test run bench fuzz lint format-check install package clean

deps:
	scripts/setup-deps

# Two runs at once on one build directory take turns: one configures and builds while the
# other waits, and test runs (which share the build's scratch folders) go one at a time.
define configure
mkdir -p $(BUILD_DIR)
flock $(BUILD_DIR)/.build.lock cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS) -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(1)
endef

configure:
	scripts/setup-deps build test
	$(call configure,-DQUILLARD_TESTS=ON -DQUILLARD_BENCH=OFF)

build: configure
	flock $(BUILD_DIR)/.build.lock cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen flock .test.lock ctest --output-on-failure -j $(JOBS)

run:
	scripts/setup-deps build
	$(call configure,$(TESTS_UNLESS_CONFIGURED))
	flock $(BUILD_DIR)/.build.lock cmake --build $(BUILD_DIR) -j $(JOBS) --target quillard tarn-faxd quillard-data
	scripts/run-designer $(BUILD_DIR)

bench:
	scripts/setup-deps build bench
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLARD_TESTS=OFF -DQUILLARD_BENCH=ON
	cmake --build build-bench -j $(JOBS)
	scripts/run-benchmarks build-bench

fuzz:
	scripts/setup-deps build fuzz
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLARD_FUZZ=ON
	cmake --build build-fuzz -j $(JOBS)
	scripts/run-fuzzers build-fuzz $(FUZZ_SECONDS) $(JOBS)

# clang-tidy over the build's sources (.clang-tidy, and each folder's naming rule).
lint: build
	scripts/setup-deps check
	scripts/lint $(BUILD_DIR) $(JOBS)

format-check:
	scripts/setup-deps check
	scripts/check-format

install:
	scripts/setup-deps build
	$(call configure,$(TESTS_UNLESS_CONFIGURED))
	flock $(BUILD_DIR)/.build.lock cmake --build $(BUILD_DIR) -j $(JOBS) --target $(PROGRAMS) quillard-data
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --strip
	@# Installed by root into the running system: the service's user, its data directory
	@# and the unit are made known at once, as the package's scripts do.
	@if [ -z "$(DESTDIR)" ] && [ "$$(id -u)" = 0 ] && [ -d /run/systemd/system ]; then \
	  echo "systemd-sysusers, systemd-tmpfiles --create and systemctl daemon-reload"; \
	  systemd-sysusers $(PREFIX)/lib/sysusers.d/tarn-faxd.conf && \
	  systemd-tmpfiles --create $(PREFIX)/lib/tmpfiles.d/tarn-faxd.conf && \
	  systemctl daemon-reload; \
	fi

# Built with the flags Debian builds its packages with, hardening included (fortify,
# stack protector, relro, bindnow; PIE is the compiler's own default).
BUILDFLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
package:
	scripts/setup-deps build package
	cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
	  -DQUILLARD_TESTS=OFF -DQUILLARD_BENCH=OFF \
	  -DCMAKE_C_FLAGS="$$($(BUILDFLAGS) CFLAGS) $$($(BUILDFLAGS) CPPFLAGS)" \
	  -DCMAKE_CXX_FLAGS="$$($(BUILDFLAGS) CXXFLAGS) $$($(BUILDFLAGS) CPPFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$($(BUILDFLAGS) LDFLAGS)"
	cmake --build build-package -j $(JOBS)
	cd build-package && cpack -G DEB

clean:
	rm -rf build build-sanitize build-bench build-fuzz build-package
