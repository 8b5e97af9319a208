#!/usr/bin/env bash
# Installs what is needed, builds the tool and starts it.
#
#   scripts/run.sh                      the tool alone, on the port chosen in Setting > Com
#   scripts/run.sh --simulator          with a simulated door station on that port
#   scripts/run.sh --simulator -- ARGS  the same, passing ARGS to vql27sim (see vql27sim --help),
#                                       e.g. -- --echo for an adapter that echoes what the PC sends
#
# With --simulator, vql27sim plays a VQL27X door station on a pseudo-terminal, build/bin/ports/COMn
# (n: the port in build/bin/Config.xml, 1 on a fresh build) is linked to it, and the simulator
# is stopped when the tool exits. Meanwhile the terminal takes the simulator's commands
# (help, unplug, replug, model VQL31, fault silent on, ...).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

simulator=0
sim_args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --simulator) simulator=1 ;;
    --) shift; sim_args=("$@"); break ;;
    -h|--help) sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "run.sh: unknown option $1 (try --help)" >&2; exit 2 ;;
  esac
  shift
done
if [ ${#sim_args[@]} -gt 0 ] && [ "$simulator" = 0 ]; then
  echo "run.sh: simulator options need --simulator" >&2
  exit 2
fi

"$root/scripts/install-deps.sh"
build="$root/build"
# The manual too, so that Help > Content opens it.
targets=(vql27config manual)
[ "$simulator" = 1 ] && targets+=(vql27sim)
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVQL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"
bin="$build/bin"

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh: no display; on a machine without one try: xvfb-run -a scripts/run.sh ..." >&2
fi

if [ "$simulator" = 0 ]; then
  exec "$bin/vql27config"
fi

# The port the tool will open: PortNum in Config.xml, COM1 before the first start.
port_num=1
if [ -f "$bin/Config.xml" ]; then
  found="$(sed -n 's/.*PortNum="\([0-9]\{1,\}\)".*/\1/p' "$bin/Config.xml" | head -n 1)"
  [ -n "$found" ] && port_num="$found"
fi
mkdir -p "$bin/ports"
link="$bin/ports/COM$port_num"
# A link to a real adapter is the user's; only a previous simulator's link is replaced.
if [ -e "$link" ] || [ -L "$link" ]; then
  target="$(readlink "$link" || true)"
  case "$target" in
    /dev/pts/*) rm -f "$link" ;;
    *) echo "run.sh: $link already leads to ${target:-a file}; remove it or choose another port in Setting > Com" >&2
       exit 1 ;;
  esac
fi

# The simulator reads its commands from this terminal while the tool runs.
if [ -t 0 ]; then
  "$bin/vql27sim" --link "$link" "${sim_args[@]}" >/dev/null <&0 &
else
  "$bin/vql27sim" --link "$link" "${sim_args[@]}" >/dev/null </dev/null &
fi
sim_pid=$!
stop_simulator() {
  kill "$sim_pid" 2>/dev/null || true
  wait "$sim_pid" 2>/dev/null || true
}
trap stop_simulator EXIT
trap 'exit 130' INT TERM

for _ in $(seq 50); do
  [ -L "$link" ] && break
  kill -0 "$sim_pid" 2>/dev/null || { echo "run.sh: the simulator did not start" >&2; exit 1; }
  sleep 0.1
done
echo "run.sh: simulated door station on COM$port_num ($link -> $(readlink "$link"))"

"$bin/vql27config"
