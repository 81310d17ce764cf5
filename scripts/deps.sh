# Installs the Debian packages the build needs that are not installed yet. Sourced by scripts/run
# and scripts/test.
rorirez_packages=(
    build-essential cmake ninja-build pkg-config dpkg-dev
    qt6-base-dev qt6-base-dev-tools libgl-dev libvulkan-dev qt6-translations-l10n
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-wqy-zenhei fontconfig
)

rorirez_install_missing() {
    local missing=()
    local p
    for p in "${rorirez_packages[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
