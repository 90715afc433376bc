#!/bin/bash
# The program itself printing from the command line (/p): its exit status when every file printed,
# when one did not (a folder where the PDF should go, a missing file, a read-only folder, a disk
# that fills up, a file-size limit), and that an old PDF survives a failed print. The message boxes
# of a failed run are answered with Enter, under Xvfb; offscreen, where no box can be seen, the
# messages go to standard error and the run ends by itself.
# Usage: CommandLineExitStatus.sh QUOR PRINTING_TESTS
set -u
quor=$1
printing_tests=$2
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "SKIP: needs Xvfb and xdotool"; exit 77; }

work=$(mktemp -d /tmp/quor-cmdline-XXXXXX)
xvfb_pid=
mounts=()
cleanup() {
    for m in "${mounts[@]}"; do umount -l "$m" 2>/dev/null; done
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# A saved competition of a league evening, made by the printing tests.
QUOR_PRINT_OUT=$work "$printing_tests" --gtest_filter=CommandLinePrint.PrintsTheMatchReportBesideTheFileAndEnds >/dev/null 2>&1
qor="$work/Avond 18.qor"
[ -f "$qor" ] || { echo "no competition file made"; exit 1; }

exec 3>"$work/display"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -n1 "$work/display")
export QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

failures=0
# run LIMIT ARGS...: runs the program (LIMIT: a ulimit -f value or "none"), pressing Enter on any
# message box, at most 60 s; sets rc and boxes.
run() {
    local limit=$1
    shift
    # A session of its own, so that a run that does not end is stopped with every process it started.
    ( [ "$limit" != none ] && ulimit -f "$limit"; exec setsid "$quor" "$@" ) >"$work/out" 2>&1 &
    local pid=$! i
    boxes=0
    for i in $(seq 600); do
        kill -0 $pid 2>/dev/null || break
        if [ -n "$(xdotool search --onlyvisible --name '^Telvaris Quor$' 2>/dev/null)" ]; then
            xdotool key Return 2>/dev/null
            boxes=$((boxes + 1))
        fi
        sleep 0.1
    done
    kill -9 -- -$pid 2>/dev/null
    wait $pid
    rc=$?
}
expect() { # NAME CONDITION...
    local name=$1
    shift
    if "$@"; then
        echo "ok: $name"
    else
        echo "FAILED: $name (rc=$rc, boxes=$boxes); the run's last output:"
        tail -n 20 "$work/out" | sed 's/^/  | /'
        failures=$((failures + 1))
    fi
}
# run_unseen ARGS...: runs the program where no window can be seen (offscreen), at most 60 s;
# sets rc and ended (0 when it had to be stopped); its standard error is in $work/err.
run_unseen() {
    ( exec setsid env QT_QPA_PLATFORM=offscreen "$quor" "$@" ) >"$work/out" 2>"$work/err" &
    local pid=$! i
    ended=0
    for i in $(seq 600); do
        kill -0 $pid 2>/dev/null || { ended=1; break; }
        sleep 0.1
    done
    kill -9 -- -$pid 2>/dev/null
    wait $pid
    rc=$?
    cat "$work/err" >>"$work/out"
}
whole_pdf() { head -c5 "$1" | grep -q '%PDF-' && tail -c 8 "$1" | grep -q '%%EOF'; }

# Every file printed: exit 0, the PDF beside each file, no box.
mkdir "$work/ok" && cp "$qor" "$work/ok/g1.qor" && cp "$qor" "$work/ok/g2.qor"
run none /p "$work/ok/g1.qor" "$work/ok/g2.qor"
expect "all printed: exit 0" test $rc -eq 0
expect "all printed: no message" test $boxes -eq 0
expect "all printed: the PDFs" whole_pdf "$work/ok/g1.pdf"
expect "all printed: the PDFs" whole_pdf "$work/ok/g2.pdf"

# The PDF's name is a folder.
mkdir -p "$work/dir/g1.pdf" && cp "$qor" "$work/dir/g1.qor"
run none /p "$work/dir/g1.qor"
expect "PDF name is a folder: a failure" test $rc -ne 0 -a $rc -lt 128
expect "PDF name is a folder: a message" test $boxes -ge 1

# A missing file between two good ones: both print, the run fails.
mkdir "$work/mix" && cp "$qor" "$work/mix/g1.qor" && cp "$qor" "$work/mix/g2.qor"
run none /p "$work/mix/g1.qor" "$work/mix/missing.qor" "$work/mix/g2.qor"
expect "missing file: a failure" test $rc -ne 0 -a $rc -lt 128
expect "missing file: the others print" whole_pdf "$work/mix/g1.pdf"
expect "missing file: the others print" whole_pdf "$work/mix/g2.pdf"

# Offscreen: no box can be seen, so none may wait; the messages go to standard error.
mkdir "$work/unseen" && cp "$qor" "$work/unseen/g1.qor" && cp "$qor" "$work/unseen/g2.qor" && mkdir "$work/unseen/g1.pdf"
run_unseen /p "$work/unseen/missing.qor" "$work/unseen/g1.qor" "$work/unseen/g2.qor"
expect "offscreen: ends by itself" test $ended -eq 1
expect "offscreen: a failure" test $rc -ne 0 -a $rc -lt 128
expect "offscreen: the missing file and why" grep -q "^  $work/unseen/missing.qor$" "$work/err"
expect "offscreen: the missing file and why" grep -q "^  No such file or directory$" "$work/err"
expect "offscreen: the PDF that is a folder and why" grep -q "^  $work/unseen/g1.pdf$" "$work/err"
expect "offscreen: the PDF that is a folder and why" grep -q "^  Is a directory$" "$work/err"
expect "offscreen: the next file prints" whole_pdf "$work/unseen/g2.pdf"

# A file-size limit: the write fails instead of killing the program, the old PDF stays.
mkdir "$work/limit" && cp "$qor" "$work/limit/g1.qor" && echo "old printout" >"$work/limit/g1.pdf"
run 8 /p "$work/limit/g1.qor"
expect "file-size limit: not killed, a failure" test $rc -ne 0 -a $rc -lt 128
expect "file-size limit: the old PDF stays" grep -q "old printout" "$work/limit/g1.pdf"

# A read-only folder and a nearly full disk (each a small tmpfs; needs the right to mount).
if mkdir "$work/ro" && mount -t tmpfs -o size=512k tmpfs "$work/ro" 2>/dev/null; then
    mounts+=("$work/ro")
    cp "$qor" "$work/ro/g1.qor" && mount -o remount,ro "$work/ro"
    run none /p "$work/ro/g1.qor"
    expect "read-only folder: a failure" test $rc -ne 0 -a $rc -lt 128
    expect "read-only folder: a message" test $boxes -ge 1
    run_unseen /p "$work/ro/g1.qor"
    expect "read-only folder, offscreen: ends by itself" test $ended -eq 1
    expect "read-only folder, offscreen: a failure" test $rc -ne 0 -a $rc -lt 128
    expect "read-only folder, offscreen: the reason" grep -q "^  Read-only file system$" "$work/err"

    mkdir "$work/full" && mount -t tmpfs -o size=256k tmpfs "$work/full"
    mounts+=("$work/full")
    cp "$qor" "$work/full/g1.qor" && echo "old printout" >"$work/full/g1.pdf"
    head -c 40000 /dev/zero >"$work/full/filler" # about 8 KiB left: the PDF needs more
    run none /p "$work/full/g1.qor"
    expect "full disk: a failure" test $rc -ne 0 -a $rc -lt 128
    expect "full disk: the old PDF stays" grep -q "old printout" "$work/full/g1.pdf"
    expect "full disk: nothing left beside it" test "$(ls -A "$work/full" | wc -l)" -eq 3

    # The full disk first, then a folder with room, in one run: the second file prints.
    mkdir "$work/good" && cp "$qor" "$work/good/g2.qor"
    run none /p "$work/full/g1.qor" "$work/good/g2.qor"
    expect "full disk, then room: a failure" test $rc -ne 0 -a $rc -lt 128
    expect "full disk, then room: the old PDF stays" grep -q "old printout" "$work/full/g1.pdf"
    expect "full disk, then room: the second file prints" whole_pdf "$work/good/g2.pdf"
    rm -f "$work/good/g2.pdf"
    run_unseen /p "$work/full/g1.qor" "$work/good/g2.qor"
    expect "full disk, then room, offscreen: ends, failed" test $ended -eq 1 -a $rc -ne 0 -a $rc -lt 128
    expect "full disk, then room, offscreen: the reason" grep -Eq "^  (No space left on device|Geen ruimte meer beschikbaar op het station.)$" "$work/err"
    expect "full disk, then room, offscreen: the second file prints" whole_pdf "$work/good/g2.pdf"
else
    echo "skipped: read-only folder and full disk (cannot mount a tmpfs)"
fi

echo "$failures failed"
[ $failures -eq 0 ]
