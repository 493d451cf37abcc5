#!/bin/bash
# QLIX_SCREENSHOT against every kind of thing that can stand at its path:
# regular files are replaced whole, devices, FIFOs and sockets written into,
# links followed to their file (not in a shared directory when planted by
# someone else), standard output written through, the script never touched.
# Devices, FIFOs and links are made here: the system's own /dev files are
# never named, so that a faulty build cannot replace them.
set -u
source "$(dirname "$(realpath "$0")")/../../support/check.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
# A copy everyone can run, for the cases run as another user.
install -m 755 "$(realpath "$1")" "$work/qlix"
qlix=$work/qlix
cd "$work"

printf 'PROC\n@ 0,0 SAY "screen A"\nQUIT\n' > a.sh
printf 'PROC\n@ 0,0 SAY "screen B"\nQUIT\n' > b.sh
screen_a=$(QLIX_SCREENSHOT=$work/expected.txt setsid -w "$qlix" a.sh </dev/null >/dev/null; cat expected.txt)
screen_b=$(QLIX_SCREENSHOT=$work/expected.txt setsid -w "$qlix" b.sh </dev/null >/dev/null; cat expected.txt)
rm expected.txt

# Runs a.sh with the screenshot at $1; sets code and err (standard error).
shoot() {
  code=0
  err=$(QLIX_SCREENSHOT=$1 timeout 10 setsid -w "$qlix" a.sh </dev/null 2>&1 >/dev/null) || code=$?
}
# The message for a failure at $1.
failure() { echo "qlix: cannot write the screenshot $1: $2"; }
kind() { stat -c %F "$1"; }

# Regular files, links to them, and what must not change.
echo old > file.txt; ln -s file.txt link.txt
shoot link.txt; check "symlink: its file written" "$screen_a" "$(cat file.txt)"
check "symlink: stays a link" "symbolic link" "$(kind link.txt)"; check "symlink: no message" "" "$err"
mkdir other; echo old > other/t.txt; ln -s other/t.txt away.txt
shoot away.txt; check "symlink into another directory" "$screen_a" "$(cat other/t.txt)"
check "symlink into another directory: nothing left" "t.txt" "$(ls -A other)"
ln -s new.txt dangling.txt
shoot dangling.txt; check "dangling link: makes its file" "$screen_a" "$(cat new.txt)"
ln -s loop1 loop2; ln -s loop2 loop1
shoot loop1; check "link loop" "$(failure loop1 'Too many levels of symbolic links')" "$err"
check "a failure keeps the exit code" 0 "$code"
mkdir dir.txt
shoot dir.txt; check "directory" "$(failure dir.txt 'Is a directory')" "$err"
mkdir $'dir\n\e[2J.txt'
shoot $'dir\n\e[2J.txt'; check "a name's controls escaped" "$(failure 'dir\n\x1b[2J.txt' 'Is a directory')" "$err"
check "directory: still one" "directory" "$(kind dir.txt)"
echo old > private.txt; chmod 600 private.txt
shoot private.txt; check "existing 0600 file keeps its mode" "600 $screen_a" "$(stat -c %a private.txt) $(cat private.txt)"
rm -f fresh.txt; (umask 027; shoot fresh.txt); check "new file: 0666 less the umask" 640 "$(stat -c %a fresh.txt)"
long=$(printf 'x%.0s' {1..250}).txt
shoot "$long"; check "254-character name" "$screen_a" "$(cat "$long" 2>&1)"; rm -f "$long"
cp a.sh self.sh
code=0; err=$(QLIX_SCREENSHOT=self.sh setsid -w "$qlix" self.sh </dev/null 2>&1 >/dev/null) || code=$?
check "the script itself" "$(failure self.sh 'it is the script being run')" "$err"
check "the script itself: unchanged" "$(cat a.sh)" "$(cat self.sh)"
# The name a temporary file once had: planted things there are left alone.
echo secret > victim; chmod 600 victim; ln -s victim planted.txt.qlix-partial
mkfifo fifo.txt.qlix-partial
shoot planted.txt; check "planted symlink beside: victim untouched" "secret" "$(cat victim)"
check "planted symlink beside: the target written" "$screen_a" "$(cat planted.txt)"
shoot fifo.txt; check "planted FIFO beside: no hang" "0 $screen_a" "$code $(cat fifo.txt)"
shoot SHOT.TXT; check "the form by the ending in any case" "$screen_a" "$(cat SHOT.TXT)"
limited=$(ulimit -f 0; shoot big.txt; echo "$code|$err")
check "file-size limit: reported, no signal" "0|$(failure big.txt 'File too large')" "$limited"
check "no temporary file anywhere" "" "$(ls -A . other | grep '^\.qlix-')"

# FIFOs and sockets are written into, or fail at once.
mkfifo read-fifo.txt; (timeout 10 cat read-fifo.txt > fifo.got) & reader=$!
# The reader may not have opened its end yet on a loaded machine: until it
# has, the write fails at once as for a FIFO without a reader.
for try in {1..50}; do shoot read-fifo.txt; [[ -z $err ]] && break; sleep 0.1; done
wait $reader
check "FIFO with a reader" "$screen_a" "$(cat fifo.got)"; check "FIFO stays a FIFO" "fifo" "$(kind read-fifo.txt)"
mkfifo lonely.fifo
shoot lonely.fifo; check "FIFO without a reader fails at once" "0 $(failure lonely.fifo 'No such device or address')" "$code $err"
if python3 -c 'import socket,sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' sock 2>/dev/null; then
  shoot sock; check "socket" "$(failure sock 'No such device or address')" "$err"
  check "socket stays a socket" "socket" "$(kind sock)"
fi

# Devices: copies of the null and full devices, where this user may make them.
if mknod null.dev c 1 3 2>/dev/null && mknod full.dev c 1 7 2>/dev/null; then
  chmod 666 null.dev full.dev
  shoot null.dev; check "device: written into" "character special file" "$(kind null.dev)"
  check "device: no message" "" "$err"
  shoot full.dev; check "full device" "$(failure full.dev 'No space left on device')" "$err"
  check "full device stays a device" "character special file" "$(kind full.dev)"
else
  echo "skipped the device cases: mknod is not allowed here"
fi

# Standard output: written through the descriptor, never renamed over.
ln -s /proc/self/fd/1 stdout.txt
QLIX_SCREENSHOT=stdout.txt setsid -w "$qlix" a.sh </dev/null 2>err.txt | cat > piped.txt
check "standard output a pipe" "screen A"$'\n'"$screen_a" "$(cat piped.txt)"; check "pipe: no message" "" "$(cat err.txt)"
echo "earlier" > log.txt; inode=$(stat -c %i log.txt)
QLIX_SCREENSHOT=stdout.txt setsid -w "$qlix" a.sh </dev/null >>log.txt 2>err.txt
check "standard output a file: still the shell's file" "$inode" "$(stat -c %i log.txt)"
check "standard output a file: written through" "earlier"$'\n'"screen A"$'\n'"$screen_a" "$(cat log.txt)"
check "stdout link stays a link" "symbolic link" "$(kind stdout.txt)"

# Another user's link in a shared (sticky, world-writable) directory is not
# followed; the user's own is. And a read-only directory.
if setpriv --reuid=nobody --regid=nogroup --clear-groups true 2>/dev/null; then
  as_nobody() { setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; }
  mkdir shared; chmod 1777 shared
  echo secret > shared/victim
  as_nobody ln -s victim shared/theirs.txt
  shoot shared/theirs.txt
  check "another user's link in a shared directory" "$(failure shared/theirs.txt 'the link is not followed in a shared directory')" "$err"
  check "another user's link: victim untouched" "secret" "$(cat shared/victim)"
  ln -s victim shared/mine.txt
  shoot shared/mine.txt; check "own link in a shared directory" "$screen_a" "$(cat shared/victim)"
  mkdir readonly; chmod 555 readonly
  err=$(QLIX_SCREENSHOT=readonly/shot.txt as_nobody "$qlix" a.sh </dev/null 2>&1 >/dev/null)
  check "read-only directory" "$(failure readonly/shot.txt 'Permission denied')" "$err"
  check "read-only directory: nothing written" "" "$(ls -A readonly)"
else
  echo "skipped the other-user cases: cannot run as nobody here"
fi

# Runs at once on one path: every result one whole screen, and no message.
torn=0
for round in {1..40}; do
  for i in {1..8}; do
    script=a.sh; ((i % 2)) && script=b.sh
    QLIX_SCREENSHOT=$work/shared.txt setsid -w "$qlix" $script </dev/null >/dev/null 2>>concurrent.err &
  done
  wait
  shot=$(cat shared.txt)
  [[ $shot == "$screen_a" || $shot == "$screen_b" ]] || torn=$((torn + 1))
done
check "concurrent runs: no torn file" 0 "$torn"
check "concurrent runs: no message" "" "$(cat concurrent.err)"
check "concurrent runs: nothing left beside" "" "$(ls -A | grep '^\.qlix-')"

finish
