#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those that are missing.
set -euo pipefail

packages=(cmake g++ make libgtest-dev qt6-base-dev libxcb1-dev libxcb-shape0-dev xvfb xauth openbox
    xcompmgr trayer
    desktop-file-utils libglib2.0-bin
    shared-mime-info libxtst-dev libxrandr-dev libxfixes-dev libjpeg-dev libsqlite3-dev
    tzdata)
packages+=(xdg-utils cups-client) # documents and folders opened, files printed (system.execute)
packages+=(x11-apps) # other programs' windows for the extern tests (xlogo)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
