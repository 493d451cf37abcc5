#!/bin/bash
# The repository's pre-commit hook, tried on a scratch repository as a user
# tries it (pre-commit try-repo), offline: a plain script and a clean menu
# pass; a broken menu fails with its finding.
set -u
source "$(dirname "$(realpath "$0")")/../support/check.sh"
qlix=$(realpath "$1")
source_dir=$(realpath "$2")
if ! command -v pre-commit >/dev/null || ! command -v git >/dev/null; then
  echo "skipped: no pre-commit or git (scripts/test.sh installs them)"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin" && ln -s "$qlix" "$work/bin/qlix"
export PATH=$work/bin:$PATH PRE_COMMIT_HOME=$work/cache HOME=$work
# try-repo reads the hook from a copy of this source tree, committed as it stands.
git -c init.defaultBranch=main init -q "$work/hooks"
cp "$source_dir/.pre-commit-hooks.yaml" "$work/hooks/"
git -C "$work/hooks" add . && git -C "$work/hooks" -c user.name=t -c user.email=t@t commit -qm hooks
git -c init.defaultBranch=main init -q "$work/repo"
cd "$work/repo"
cp "$source_dir/examples/menu.sh" menu.sh
printf '#!/bin/sh\nfor f in *.log; do\n  process_log "$f"\ndone\n' > plain.sh
printf '@ECHO OFF\r\nqlix %%0\r\nGOTO :EOF\r\nPROC\r\n@ 4,20 PROMPT "Edit"\r\nMENU\r\n' > clean.bat
git add .
code=0; out=$(pre-commit try-repo "$work/hooks" qlix-check --all-files 2>&1) || code=$?
check "pre-commit: plain scripts and clean menus pass" "0" "$code"
[[ $code == 0 ]] || echo "$out"
printf '#!/bin/sh\nqlix "$0"; exit\nPROC\n@ 4 20 PROMPT "Edit"\nMENU\n' > broken.sh
git add broken.sh
code=0; out=$(pre-commit try-repo "$work/hooks" qlix-check --all-files 2>&1) || code=$?
check "pre-commit: a broken menu fails" "1" "$code"
check "pre-commit: with its finding" "broken.sh:4:5: warning: the row and the column are not separated by a comma: the column reads as 0 [Q203]" \
  "$(grep -o 'broken.sh:4:5: .*' <<<"$out")"
finish
