# Sourced by the other scripts, from the top of the repository.

# install_packages play|test: installs whichever of scripts/packages.txt are missing.
install_packages() {
    local package missing=()
    while read -r package; do
        case $package in
            '' | '#'*) continue ;;
            '[test]') if [[ $1 == test ]]; then continue; else break; fi ;;
        esac
        [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed* ]] ||
            missing+=("$package")
    done <scripts/packages.txt
    ((${#missing[@]})) || return 0

    local as_root=()
    ((EUID == 0)) || as_root=(sudo)
    echo "Installing ${missing[*]}"
    "${as_root[@]}" apt-get update
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install --yes "${missing[@]}"
}
