#!/usr/bin/env bash
# The Ansible collection in contrib/ansible against two simulated door stations: check mode
# changes nothing, a converge changes both, a second converge changes none.
# Usage: ansible_converge.sh SOURCE_DIR BIN_DIR. Exit 77 (skipped) without ansible-playbook.
set -euo pipefail
source_dir=$1
bin_dir=$2
if ! command -v ansible-playbook >/dev/null; then
    echo "ansible-playbook is not installed: skipped"
    exit 77
fi

work=$(mktemp -d)
sims=()
cleanup() {
    for pid in "${sims[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Two stations: one with the sample cards and tags of the simulator, one without tags.
for n in 1 2; do
    "$bin_dir/vql27sim" --link "$work/station$n" --cards $((n * 3)) --names 2 </dev/null >"$work/sim$n.log" 2>&1 &
    sims+=($!)
done
for n in 1 2; do
    for _ in $(seq 100); do [ -e "$work/station$n" ] && break; sleep 0.1; done
done

# The files: station 1's own configuration with one value changed, and a card file.
"$bin_dir/vql27ctl" --port "$work/station1" read "$work/block.ddx" >/dev/null
# (Project files are UTF-16 with a byte-order mark.)
iconv -f UTF-16 -t UTF-8 "$work/block.ddx" | sed 's/ MonTime="[0-9]*"/ MonTime="44"/' |
    iconv -f UTF-8 -t UTF-16 >"$work/block.tmp" && mv "$work/block.tmp" "$work/block.ddx"
"$bin_dir/vql27ctl" --port "$work/station1" backup "$work/block.acd" >/dev/null

cat >"$work/inventory.ini" <<INVENTORY
[door_stations]
station1 vql27_port=$work/station1 vql27_project=$work/block.ddx vql27_cards=$work/block.acd
station2 vql27_port=$work/station2 vql27_project=$work/block.ddx vql27_cards=$work/block.acd

[door_stations:vars]
ansible_connection=local
ansible_python_interpreter=$(command -v python3)
vql27ctl=$bin_dir/vql27ctl
INVENTORY

export ANSIBLE_COLLECTIONS_PATH="$source_dir/contrib/ansible" ANSIBLE_NOCOLOR=1 ANSIBLE_RETRY_FILES_ENABLED=0 \
    ANSIBLE_LOCAL_TEMP="$work/ansible-local" ANSIBLE_REMOTE_TEMP="$work/ansible-remote" HOME="$work"
playbook() {
    ansible-playbook -i "$work/inventory.ini" "$source_dir/contrib/ansible/examples/site.yml" "$@" | tee "$work/run.log"
}
recap() { # host changed
    grep -E "^$1 +:.*changed=$2 " "$work/run.log" >/dev/null || { echo "FAIL: $1 is not changed=$2"; exit 1; }
}

echo "== check mode"
playbook --check --diff
recap station1 1
recap station2 1
grep -q 'MonTime: 44' "$work/run.log" || { echo "FAIL: the diff does not show the value"; exit 1; }
"$bin_dir/vql27ctl" --port "$work/station1" diff "$work/block.ddx" >/dev/null && { echo "FAIL: check mode wrote"; exit 1; }

echo "== converge"
playbook
recap station1 1
recap station2 1

echo "== converge again"
playbook
recap station1 0
recap station2 0
"$bin_dir/vql27ctl" --port "$work/station2" diff "$work/block.ddx" --cards "$work/block.acd" >/dev/null
echo "PASS"
