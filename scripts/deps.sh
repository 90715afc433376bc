# Sourced by test.sh and run.sh: installs the Debian packages the build needs when they are missing.
QUOR_BUILD_PACKAGES="build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n qt6-serialport-dev libgl-dev
  libgsf-1-dev libcurl4-openssl-dev mdbtools mdbtools-dev
  libjpeg-dev libpng-dev zlib1g-dev libqrencode-dev fonts-liberation"
QUOR_TEST_PACKAGES="libgtest-dev libgmock-dev libbenchmark-dev python3 python3-olefile python3-pil poppler-utils
  zbar-tools openssl xvfb"

quor_install_missing() {
    local missing=()
    local p
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}
