#!/bin/sh
# Stands in for the default web browser: appends the address it was given
# (its last argument) as one line to the file named by its first argument.
# Usage: record_browser.sh LOG_FILE [ARGUMENTS...] ADDRESS
log=$1
shift
address=
for argument in "$@"; do address=$argument; done
printf '%s\n' "$address" >>"$log"
