#!/bin/bash
# Checks that every #include in src/ looks down the layers, never up:
#   invocation > platform > lsp > checker > interpreter > menu > services > terminal > script > vocabulary
# A folder may include itself and any folder below it. The core (every
# folder but platform/ and invocation/) reaches the machine only through the
# console interface that services/ owns; platform/ implements it and is
# reached from invocation/ alone. Outside platform/ only the C++ library's
# own headers that reach no system may stand in angle brackets (no
# <csignal>, <cerrno>, <clocale>, <fstream>, <windows.h>, <unistd.h>...).
# terminal/ is the terminal's language (bytes in, keys out; screens in,
# bytes out): besides the vocabulary it may include only the standard C++
# headers listed here; lsp/ alone may include <nlohmann/json.hpp>. Tests, fuzz targets and benchmarks reach the code
# through the headers of src/ (and their own), never a source file. Every
# form of an include counts: indented, `# include`, inside any #if.
#
# Usage: scripts/check-layers.sh [ROOT]   (ROOT: the tree to check, the project's own by default)
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
layers=(vocabulary script terminal services menu interpreter checker lsp platform invocation)
terminal_headers="algorithm array cstddef cstdint cstdio cstring string string_view vector"
library_headers="algorithm array bit cassert cctype cstddef cstdint cstdio cstdlib cstring chrono
  functional initializer_list iterator limits map memory new optional span string string_view utility
  vector"
declare -A rank
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done
bad=0
fail() {
  echo "$1"
  bad=1
}

# Every include of the files under the folders given, as FILE:<header> or FILE:"header".
includes() {
  grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][^>"]*[>"]' \
    --include='*.h' --include='*.cc' "$@" |
    sed -E 's#^([^:]*):[0-9]+:[[:space:]]*\#[[:space:]]*include[[:space:]]*([<"][^>"]*[>"]).*#\1:\2#' || true
}

while IFS= read -r hit; do
  file=${hit%%:*} quoted=${hit#*:}
  path=${file#src/} from=${path%%/*} target=${quoted:1:-1}
  if [[ $quoted == \<* ]]; then
    if [[ $from == terminal && " $terminal_headers " != *" $target "* ]]; then
      fail "not a terminal-language header: $file includes <$target>"
    elif [[ $from == lsp && $target == nlohmann/json.hpp ]]; then
      continue  # the protocol's JSON, header-only, in the one folder that speaks it
    elif [[ $from != platform && " ${library_headers//$'\n'/ } " != *" $target "* ]]; then
      fail "a system header outside platform/: $file includes <$target>"
    fi
    continue
  fi
  to=${target%%/*}
  if [[ -z ${rank[$from]+x} || -z ${rank[$to]+x} || ! -f src/$target ]]; then
    fail "unknown layer or header: $file includes \"$target\""
  elif ((rank[$to] > rank[$from])); then
    fail "upward include: $file ($from) includes $target ($to)"
  fi
done < <(includes src)

for folder in tests fuzz bench; do
  [[ -d $folder ]] || continue
  while IFS= read -r hit; do
    file=${hit%%:*} quoted=${hit#*:}
    [[ $quoted == \"* ]] || continue
    target=${quoted:1:-1}
    if [[ $target == *.cc || $target == *..* ]] ||
      [[ ! -f src/$target && ! -f tests/$target && ! -f $(dirname "$file")/$target ]]; then
      fail "not a header that src/ or the tests offer: $file includes \"$target\""
    fi
  done < <(includes "$folder")
done
((bad == 0)) && echo "layers: every include looks down"
exit $bad
