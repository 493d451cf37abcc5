#!/bin/bash
# Installs what the tests need when it is missing, builds, and runs every
# test: the include layers and the format; the Windows build under Wine and its zip; the
# unit, process and terminal tests (warnings as errors) and the committed
# screenshot against what the build makes; a clang Release
# build with the unit and process tests; the manual page lint; an install
# into a staging directory and the packages (the .deb linted, installed and
# run); the tests again with AddressSanitizer and UndefinedBehaviorSanitizer;
# and each fuzz target for QLIX_FUZZ_SECONDS (60 by default).
set -euo pipefail
cd "$(dirname "$0")/.."

# clang-format-14: the one version whose output the format check holds the tree to.
scripts/install-missing.sh cmake g++ nlohmann-json3-dev libgtest-dev libvterm-dev clang libclang-rt-14-dev clang-format-14 unicode-data \
  g++-mingw-w64-x86-64 wine wine64 mandoc groff man-db lintian unzip python3 perl ruby \
  chromium imagemagick fonts-dejavu-core git pre-commit neovim
jobs=$(nproc)

echo "== layers and format"
scripts/check-layers.sh
scripts/check-format.sh
# The generated tables are what their generators make of the data today.
python3 tools/generate_unicode_tables.py /usr/share/unicode | cmp - src/vocabulary/unicode_tables.cc
python3 tools/generate_code_pages.py | cmp - src/vocabulary/code_page_tables.cc

echo "== Windows build"
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DQLIX_WERROR=ON
cmake --build build-windows -j "$jobs"
(cd build-windows && cpack -G ZIP)
unzip -l build-windows/qlix-*-windows-x86_64.zip
export QLIX_EXE=$PWD/build-windows/qlix.exe WINEPREFIX=$PWD/build-windows/wineprefix WINEDEBUG=-all
wineboot -i >/dev/null 2>&1 || true  # makes the Wine prefix once, before tests share it

echo "== tests"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQLIX_WERROR=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
scripts/screenshots.sh --check

echo "== clang Release: unit and process tests"
CXX=clang++ cmake -S . -B build-clang -DCMAKE_BUILD_TYPE=Release -DQLIX_WERROR=ON
cmake --build build-clang -j "$jobs"
ctest --test-dir build-clang --output-on-failure -j "$jobs" -LE 'e2e|windows'

echo "== manual page"
mandoc -T lint -W warning build/qlix.1
groff -man -ww -z build/qlix.1 2>&1 | tee build/groff.log
[[ ! -s build/groff.log ]]

echo "== install"
staging=$(mktemp -d)
DESTDIR=$staging cmake --install build --prefix /usr/local
status=0  # the installed program on the installed demo, without a terminal: Down, Enter
printf '\033[B\r' | setsid -w "$staging/usr/local/bin/qlix" "$staging/usr/local/share/doc/qlix/examples/demo.sh" \
  >/dev/null || status=$?
[[ $status == 2 ]]
[[ -f $staging/usr/local/share/man/man1/qlix.1.gz ]]
status=0  # an installed example runs as it is, with the installed qlix on the PATH
printf '\033[B\r' | (cd "$staging/usr/local/share/doc/qlix/examples" && PATH=$staging/usr/local/bin:$PATH setsid -w ./menu.sh) \
  >/dev/null || status=$?
[[ $status == 0 ]]
[[ ! -e $staging/usr/local/share/lintian ]]  # the override is the .deb's alone
# The manual page names the examples where each install put them: a staged
# install its prefix, a home install its own, a default build's .deb /usr.
zgrep -q '^\.I /usr/local/share/doc/qlix/examples$' "$staging/usr/local/share/man/man1/qlix.1.gz"
home=$(mktemp -d)
cmake --install build --prefix "$home/.local" >/dev/null
zgrep -q "^\\.I $home/.local/share/doc/qlix/examples\$" "$home/.local/share/man/man1/qlix.1.gz"
(cd build && cpack -G DEB >/dev/null)
dpkg-deb -x build/qlix_*.deb "$home/deb"
zgrep -q '^\.I /usr/share/doc/qlix/examples$' "$home/deb/usr/share/man/man1/qlix.1.gz"
rm -rf "$staging" "$home" build/qlix_*.deb

echo "== packages"
version=$(sed -n 's/^project(qlix VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)  # the one place it is written
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DQLIX_TESTS=OFF -DQLIX_WERROR=ON
cmake --build build-release -j "$jobs"
(cd build-release && cpack)
# The released binary: built with link-time optimisation, so the process tests run on it too;
# and without the C++ streams and locale objects, which would double what a run maps.
tests/invocation/process_test.sh build-release/qlix "$version"
if nm -C build-release/qlix | grep -E -m 3 'std::locale|std::ios_base|std::basic_ios'; then
  echo "the release binary links the C++ streams or locale"
  exit 1
fi
lintian --fail-on error,warning build-release/qlix_*.deb
dpkg -c build-release/qlix_*.deb > build-release/deb-contents.txt
grep -q 'usr/share/lintian/overrides/qlix$' build-release/deb-contents.txt
tar tzf build-release/qlix-*.tar.gz > build-release/tgz-contents.txt
if grep -q lintian build-release/tgz-contents.txt; then echo "the archive holds the lintian override"; exit 1; fi
dpkg -i build-release/qlix_*.deb
[[ $(qlix --version) == "qlix $version" ]]
man -w qlix
# The package's manual page names the package's own examples folder.
zgrep -q '^\.I /usr/share/doc/qlix/examples$' "$(man -w qlix)"
if zgrep -q /usr/local "$(man -w qlix)"; then echo "the package's manual page names /usr/local"; exit 1; fi
dpkg -r qlix

echo "== tests with sanitizers"
cmake -S . -B build-asan -DQLIX_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DQLIX_WERROR=ON
cmake --build build-asan -j "$jobs"
QLIX_SANITIZED=1 ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE windows

echo "== fuzzing"
CXX=clang++ cmake -S . -B build-fuzz -DQLIX_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-fuzz -j "$jobs"
seconds=${QLIX_FUZZ_SECONDS:-60}
for target in interpreter key_decoder renderer line_menu lsp; do
  corpus=build-fuzz/corpus-$target
  mkdir -p "$corpus"
  seeds=fuzz/corpus/$target
  [[ $target == key_decoder ]] && seeds=fuzz/corpus/keys
  # A finding makes the fuzzer exit non-zero and leaves its input in build-fuzz;
  # its report's first frames (where it ran or hung) are shown with the stats.
  log=build-fuzz/$target.log
  if ! build-fuzz/${target}_fuzzer -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix=build-fuzz/ -print_final_stats=1 "$corpus" "$seeds" > "$log" 2>&1; then
    grep -m1 -A24 -E 'ALARM|==ERROR|deadly signal' "$log"
    tail -12 "$log"
    exit 1
  fi
  tail -12 "$log"
done
echo "all tests passed"
