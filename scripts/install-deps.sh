#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the programs need,
# only those that are missing. Runs apt-get as root, or through sudo.
# With --fuzz: the packages of the fuzzing build only (scripts/fuzz.sh).
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev libgl-dev zlib1g-dev lld
  libgtest-dev libgmock-dev libbenchmark-dev
  unifont fonts-liberation fonts-wqy-zenhei
  poppler-utils
  libqt6svg6 # the SVG pictures of the help pages in the help window
  qt6-translations-l10n # Qt's own dialogs and buttons in the diagram editor's Chinese
  shared-mime-info desktop-file-utils # the desktop's type and application databases
  gtk-update-icon-cache # writes the icon theme caches the tool bar icon tests read
  libc-bin
  # the end-to-end tests: the built programs on a private X server with a
  # window manager, driven by keys; a picture of the screen when one fails;
  # the X client library they ask the window manager and the clipboard with
  xvfb openbox xdotool x11-utils imagemagick libxcb1-dev
  gdb # the stacks of a program whose test failed
  graphviz # dot: the layout tests compare their figures with its layout of the same diagrams
)
# clang with libFuzzer and the sanitizer runtimes.
fuzz_packages=(
  clang libclang-rt-14-dev
)
if [ "${1:-}" = "--fuzz" ]; then
  packages=("${fuzz_packages[@]}")
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
else
  SUDO=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -q
"${SUDO[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
