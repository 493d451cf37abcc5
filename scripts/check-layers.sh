#!/bin/bash
# Checks that every #include in src/ looks down the layers, never up:
#   invocation > platform > checker > interpreter > menu > services > terminal > script > vocabulary
# A folder may include itself and any folder below it. The core (every
# folder but platform/ and invocation/) reaches the machine only through the
# console interface that services/ owns; platform/ implements it and is
# reached from invocation/ alone. System headers (<windows.h>, <unistd.h>,
# <termios.h>, <signal.h>, <fcntl.h>, <poll.h>, <sys/...> and their kin) are
# included only under platform/. terminal/ is the terminal's language (bytes
# in, keys out; screens in, bytes out): besides the vocabulary it may
# include only the standard C++ headers listed here.
set -euo pipefail
cd "$(dirname "$0")/../src"
layers=(vocabulary script terminal services menu interpreter checker platform invocation)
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
system_headers='^(windows|shellapi|io|unistd|termios|signal|fcntl|poll|langinfo|dirent|pwd|grp|errno|sys/.*)\.h$'
while IFS= read -r hit; do
  header=$(sed -n 's/.*#include <\([^>]*\)>.*/\1/p' <<<"${hit#*:}")
  if [[ $header =~ $system_headers && ${hit%%/*} != platform ]]; then
    echo "a system header outside platform/: ${hit%%:*} includes <$header>"
    bad=1
  fi
done < <(grep -rn '^#include <' --include='*.h' --include='*.cc' . | sed 's#^\./##; s#:[0-9]*:#:#')
((bad == 0)) && echo "layers: every include looks down"
exit $bad
