#!/usr/bin/env bash
# Builds the app and plays: ./run.sh [the app's options, such as --lang fr or --size 1280x720]
source "$(dirname "$0")/tools/prepare.sh"
tw_install_packages
targets=(--target tusk-warden jOrvaneDX cartridge)
[ -f "$ROOT/standins/services/CMakeLists.txt" ] && targets+=(local-services)
tw_build release "${targets[@]}"

BIN="$ROOT/build/bin"
started=""
cleanup() {
  if [ -n "$started" ]; then
    kill "$started" 2>/dev/null && wait "$started" 2>/dev/null
    rm -f "$services_dir/pid"
  fi
  true
}
trap cleanup EXIT INT TERM

args=("$@")
if [ -x "$BIN/local-services" ]; then
  services_dir="${XDG_DATA_HOME:-$HOME/.local/share}/tusk-warden-services"
  mkdir -p "$services_dir"
  running=""
  if [ -f "$services_dir/pid" ] && kill -0 "$(cat "$services_dir/pid")" 2>/dev/null; then running=yes; fi
  if [ -z "$running" ]; then
    rm -f "$services_dir/services.json"
    "$BIN/local-services" --data-dir "$services_dir" >"$services_dir/log.txt" 2>&1 &
    started=$!
    echo "$started" >"$services_dir/pid"
    for _ in $(seq 100); do [ -f "$services_dir/services.json" ] && break; sleep 0.1; done
  fi
  [ -f "$services_dir/services.json" ] && args=(--services "$services_dir/services.json" "${args[@]}")
fi
"$BIN/tusk-warden" "${args[@]}"
