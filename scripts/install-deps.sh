#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the run script need; skips what is there.
set -euo pipefail
packages=(cmake g++ make qt6-base-dev qt6-base-dev-tools qt6-serialport-dev libgl-dev qt6-qpa-plugins)
# Qt's own texts (message-box buttons, file dialogs) in the menu's language, and their tests.
packages+=(qt6-translations-l10n)
# The manual's tests read the PDF back with poppler's tools.
packages+=(poppler-utils)
# The network port's tests serve the simulator over the loopback address: socat raw, ser2net
# with Telnet COM port control (RFC 2217).
packages+=(socat ser2net)
# The Ansible collection's test (contrib/ansible) runs its playbook against simulated stations.
packages+=(ansible-core)
[ "${VQL_WITH_XVFB:-0}" = 1 ] && packages+=(xvfb xauth)
# The fuzz targets (scripts/fuzz.sh) and the ThreadSanitizer tree (scripts/test.sh): clang and
# its libFuzzer and sanitizer runtimes (libclang-rt holds the ThreadSanitizer one).
[ "${VQL_WITH_FUZZ:-0}" = 1 ] && packages+=(clang libclang-rt-14-dev)
# The Debian package (scripts/build-deb.sh) and its checks (scripts/check-package.sh).
[ "${VQL_WITH_PACKAGING:-0}" = 1 ] && packages+=(dpkg-dev file lintian desktop-file-utils appstream shared-mime-info libglib2.0-bin)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}" </dev/null
fi
