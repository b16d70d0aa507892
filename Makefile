# The two commands of the README:
#   make run    installs what is missing, builds and starts the program
#   make test   installs what is missing, builds and runs the whole test suite
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all bootstrap configure build run test sanitize fuzz bench clean install package package-check windows windows-test

all: build

bootstrap:
	bash scripts/bootstrap.sh

configure: bootstrap
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/tarvik

test: build
	bash scripts/run-tests.sh $(BUILD)

# The whole suite once more, built with AddressSanitizer and UBSan (build-asan/).
sanitize: bootstrap
	bash scripts/run-sanitized.sh build-asan

# Each libFuzzer target for FUZZ_SECONDS (default 60) on its seed corpus,
# built with clang into build-fuzz/.
FUZZ_SECONDS ?= 60
fuzz: bootstrap
	FUZZ_SECONDS=$(FUZZ_SECONDS) bash scripts/run-fuzzers.sh build-fuzz

# The benchmark table (start-up, calculation, reports, preview, memory),
# built into build-bench/.
bench: bootstrap
	bash scripts/run-bench.sh build-bench

install: build
	cmake --install $(BUILD)

# The Debian package $(BUILD)/tarvik_VERSION_amd64.deb (CPack), then its check:
# installed into a fresh Debian 12 root (debootstrap, kept under
# $(BUILD)/package-check/), where the installed programs run.
package: build
	cmake --build $(BUILD) --target package

package-check: package
	bash scripts/package-check.sh $(BUILD)

# The Windows zip build-windows/tarvik-VERSION-windows-x64.zip, cross-built
# with mingw-w64 against a Qt built once from Debian's source package and
# kept outside the clone (TARVIK_WINDOWS_CACHE, default ~/.cache/tarvik-windows).
windows:
	bash scripts/build-windows.sh build-windows

# The Windows build's test suite under Wine, its tool compared with the Linux
# build's on the same projects, and the zip used as a person would under
# Wine and openbox (screenshots in build-windows/wine-gui-check/).
windows-test: windows build
	bash scripts/windows/run-tests.sh build-windows
	bash scripts/windows/compare-with-linux.sh build-windows $(BUILD)
	bash scripts/windows/wine-gui-check.sh

clean:
	rm -rf $(BUILD)
