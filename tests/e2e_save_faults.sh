#!/usr/bin/env bash
# Saving the initial data where the save cannot succeed: a full file system
# (a small tmpfs, filled up), a read-only folder (a read-only bind mount:
# as root, file modes alone stop nothing) and a write-protected file. Each
# time the error screen comes, the save offer comes again, and the old file
# of that name is byte for byte as it was, with no temporary file beside it.
tpd=$(realpath "$1")
here=$(realpath "$2")

# Mounts go into a mount namespace of their own where possible, so they
# vanish with the test however it ends.
if [ -z "${TPD_OWN_MOUNTS:-}" ] && unshare -m true 2>/dev/null; then
  TPD_OWN_MOUNTS=1 exec unshare -m --propagation private bash "$0" "$@"
fi

. "$here/e2e_lib.sh"
work=$(mktemp -d)
cleanup() {
  for m in "$work/full" "$work/ro"; do mountpoint -q "$m" && umount "$m"; done
  rm -rf "$work"
}
trap cleanup EXIT

file_error="Ошибка Ввода/Вывода,(или неправильное имя файла"
save_question="Сохранить данные в файле ?"
# C = 5 up to the save offer; "Y" and MOTOR; a key after the error screen,
# "N" to the offer when it comes again; the input then ends in the first stage.
keys="k5\nkN380\n50\n10\n5.5\n30\n1000\n220\n2\n1\n.5\n6\n.01\n3\n.1\n10\n20\n50\nNYMOTOR\nkN"
for v in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17; do printf ' %s \r\n' "$v"; done >"$work/old.dat"

save_into() {  # save_into FOLDER: the save of MOTOR fails there
  local dir=$1 before after
  before=$(cd "$dir" && ls -A)
  (cd "$dir" && printf "$keys" | timeout 10 "$tpd" >"$work/out.txt" 2>"$work/err.txt")
  local status=$?
  after=$(cd "$dir" && ls -A)
  local problem=""
  [ $status -eq 3 ] || problem="exit status $status"
  grep -qF -- "$file_error" "$work/out.txt" || problem="$problem; no error screen"
  [ "$(grep -cF -- "$save_question" "$work/out.txt")" -eq 2 ] || problem="$problem; the save offer did not come again"
  cmp -s "$dir/MOTOR.DAT" "$work/old.dat" || problem="$problem; MOTOR.DAT changed"
  [ "$before" = "$after" ] || problem="$problem; files before: $before; after: $after"
  [ -z "$problem" ] || { echo "${problem#; }"; return 1; }
}

ran=0

# A full file system: the old file, then filler until no block is left.
mkdir "$work/full"
if mount -t tmpfs -o size=64k tmpfs "$work/full" 2>/dev/null; then
  cp "$work/old.dat" "$work/full/MOTOR.DAT"
  cat /dev/zero >"$work/full/filler" 2>/dev/null
  check "the tmpfs is full" test "$(df --output=avail -B1 "$work/full" | tail -1 | tr -d ' ')" -eq 0
  check "full file system: error screen, old file whole" save_into "$work/full"
  umount "$work/full"
  ran=$((ran + 1))
else
  echo "skipped: a tmpfs cannot be mounted here (not root, or no mount permission)"
fi

# A read-only folder: the folder bound onto itself elsewhere, read-only.
mkdir "$work/src" "$work/ro"
cp "$work/old.dat" "$work/src/MOTOR.DAT"
if mount --bind "$work/src" "$work/ro" 2>/dev/null && mount -o remount,bind,ro "$work/ro" 2>/dev/null; then
  check "the bind mount is read-only" sh -c "! touch '$work/ro/probe' 2>/dev/null"
  check "read-only folder: error screen, old file whole" save_into "$work/ro"
  umount "$work/ro"
  ran=$((ran + 1))
else
  mountpoint -q "$work/ro" && umount "$work/ro"
  echo "skipped: a read-only bind mount cannot be made here (not root, or no mount permission)"
fi

# A write-protected file in an ordinary folder needs no mount.
mkdir "$work/plain"
cp "$work/old.dat" "$work/plain/MOTOR.DAT"
chmod a-w "$work/plain/MOTOR.DAT"
check "write-protected file: error screen, old file whole" save_into "$work/plain"

[ $ran -gt 0 ] || { echo "neither mount could be made: the folder cases are skipped"; finish_status=77; }
echo "$passes passed, $fails failed"
[ "$fails" -eq 0 ] || exit 1
exit "${finish_status:-0}"
