# Sourced by the project's scripts: what Kelvo needs from the system, and how to get and configure it.

BUILD_PACKAGES=(g++ cmake ninja-build 'libsdl1.2-dev|libsdl1.2-compat-dev')
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev valgrind imagemagick sox xvfb xdotool)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# True when any of the packages in "first|second" is installed.
is_installed() {
    local package
    for package in ${1//|/ }; do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed* ]] && return
    done
    return 1
}

# Installs those of the given Debian packages that are missing. Another system is told what they are.
require_packages() {
    if ! command -v apt-get >/dev/null; then
        echo "This is not a Debian system. If the build fails, install what Debian calls: ${*%%|*}" >&2
        return
    fi
    local package missing=()
    for package in "$@"; do
        is_installed "$package" || missing+=("${package%%|*}")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# configure PRESET [CMAKE_OPTION...]. Warnings are errors in CI.
configure() {
    cmake --preset "$@" -DKELVO_WERROR="${CI:-OFF}" --log-level=WARNING >/dev/null
}
