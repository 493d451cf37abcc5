#!/bin/bash
# Checks that every #include in src/ looks down the layers, never up:
#   invocation > checker > interpreter > menu > script > services > platform > terminal > vocabulary
# A folder may include itself and any folder below it. terminal/ is the
# terminal's language (bytes in, keys out; screens in, bytes out): besides
# the vocabulary it may include only the standard C++ headers listed here,
# never a system header.
set -euo pipefail
cd "$(dirname "$0")/../src"
layers=(vocabulary terminal platform services script menu interpreter checker invocation)
terminal_headers="algorithm array cstddef cstdint cstdio cstring string string_view vector"
declare -A rank
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done
bad=0
while IFS= read -r hit; do
  file=${hit%%:*}
  from=${file%%/*}
  target=$(sed -n 's/.*#include "\([^"]*\)".*/\1/p' <<<"${hit#*:}")
  to=${target%%/*}
  if [[ -z ${rank[$from]+x} || -z ${rank[$to]+x} ]]; then
    echo "unknown layer: $file includes $target"
    bad=1
  elif ((rank[$to] > rank[$from])); then
    echo "upward include: $file ($from) includes $target ($to)"
    bad=1
  fi
done < <(grep -rn '^#include "' --include='*.h' --include='*.cc' . | sed 's#^\./##; s#:[0-9]*:#:#')
while IFS= read -r hit; do
  header=$(sed -n 's/.*#include <\([^>]*\)>.*/\1/p' <<<"${hit#*:}")
  if [[ " $terminal_headers " != *" $header "* ]]; then
    echo "not a terminal-language header: ${hit%%:*} includes <$header>"
    bad=1
  fi
done < <(grep -rn '^#include <' --include='*.h' --include='*.cc' terminal | sed 's#:[0-9]*:#:#')
((bad == 0)) && echo "layers: every include looks down"
exit $bad
