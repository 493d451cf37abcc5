#!/bin/bash
# The SVG screenshot as a browser shows it: headless Chromium renders it and
# a few pixels must have the cell's VGA colours. Skipped (77) where there is
# no Chromium or ImageMagick.
set -u
source "$(dirname "$(realpath "$0")")/../support/check.sh"
qlix=$(realpath "$1")
command -v chromium >/dev/null && command -v convert >/dev/null || { echo "no chromium or convert"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
pixel() { convert shot.png -format "%[hex:p{$1,$2}]" info: | cut -c1-6; }

printf 'PROC\r\nCLEA\r\nSET COLOR TO 31\r\n@ 0,0 CLEAR TO 0,79\r\nSET COLOR TO 14\r\n@ 2,0 SAY "\xdb\xdb"\r\nSET COLOR TO 7\r\n@ 4,10 TO 8,40 DOUBLE\r\n@ 6,20 PROMPT "Edit"\r\n@ 7,20 PROMPT "Exit"\r\nMENU\r\n' > s.BAT
QLIX_SCREENSHOT=$work/shot.svg setsid -w "$qlix" s </dev/null >/dev/null
chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --window-size=800,500 \
  --screenshot="$work/shot.png" "file://$work/shot.svg" >/dev/null 2>&1
check "rendered at 800x500" "800x500" "$(identify -format '%wx%h' shot.png)"
check "the title bar's blue" "0000AA" "$(pixel 400 10)"
check "a full block in yellow" "FFFF55" "$(pixel 5 50)"
check "the highlighted prompt's background" "AAAAAA" "$(pixel 208 121)"
check "black where nothing is drawn" "000000" "$(pixel 700 450)"
check "inside the box" "000000" "$(pixel 300 110)"
# The double box's outer lines meet at the corner: its corner pixel is lit.
lit=$(pixel 103 88); check "the corner of the double box is drawn" "yes" "$([[ $lit != 000000 ]] && echo yes || echo "no: $lit")"

finish
