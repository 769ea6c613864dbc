#!/bin/sh
# Runs a Linux command for a Windows test. Wine starts a Linux program that a
# Windows process names in CreateProcess, but hands back no process to wait
# for; so this script leaves the command's output in RESULT.out and RESULT.err
# and then, last and in one step, its exit status in RESULT.status, which the
# test waits for.
# Usage: host_command.sh RESULT PROGRAM [ARGUMENTS...]
result=$1
shift
PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
export PATH
"$@" </dev/null >"$result.out" 2>"$result.err"
printf '%s\n' "$?" >"$result.status.part"
mv "$result.status.part" "$result.status"
