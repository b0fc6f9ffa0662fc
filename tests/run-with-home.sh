#!/bin/sh
# Runs one test in a fresh, empty HOME so that every test starts with an empty settings store.
home=$(mktemp -d "${TMPDIR:-/tmp}/kds-home.XXXXXX") || exit 1
trap 'rm -rf "$home"' EXIT INT TERM
mkdir -m 700 "$home/run"
HOME="$home" XDG_RUNTIME_DIR="$home/run" "$@"
