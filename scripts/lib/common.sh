# Shared by the scripts: packages the project needs and how to get them.
# shellcheck shell=bash

DESOSSA_PACKAGES=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-serialport-dev qt6-multimedia-dev libqt6sql6-psql
    qt6-tools-dev qt6-l10n-tools qt6-tools-dev-tools libgl1-mesa-dev
    libcups2-dev cups-daemon cups-core-drivers postgresql libpq-dev googletest libgtest-dev
    libbenchmark-dev libxlsxwriter-dev
    xvfb xauth socat poppler-utils unzip lintian
)

desossa_root() { cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd; }

missing_packages() {
    local p
    for p in "${DESOSSA_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
    done
}

# Installs what is missing when root; otherwise names it and fails.
ensure_packages() {
    local missing
    mapfile -t missing < <(missing_packages)
    [ "${#missing[@]}" -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing Debian packages: ${missing[*]}" >&2
        echo "Install them with: sudo apt-get install ${missing[*]}" >&2
        return 1
    fi
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

build_project() {
    local root build
    root=$(desossa_root)
    build=${DESOSSA_BUILD_DIR:-$root/build}
    if [ ! -f "$build/build.ninja" ]; then
        cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    fi
    cmake --build "$build" --parallel "$(nproc)"
}
