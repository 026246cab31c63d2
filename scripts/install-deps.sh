#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need.
# Quick when everything is present: apt runs only for what is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  # The fuzz harnesses of `./quorvik check`: clang, and its runtime libraries with libFuzzer
  # and the sanitizers (only recommended by clang, so named here).
  clang libclang-rt-dev
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-translations-l10n
  libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev pxlib-dev libzip-dev
  # The workbooks the result lists are exported to, and the independent reader the tests check
  # them with.
  libxlsxwriter-dev python3-openpyxl
  fonts-dejavu-core
  chromium
  locales
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The locales of our users' desktops: the tests run under the Russian one as well (decimal comma),
# and the English interface is tried under the English one.
wanted_locales=(ru_RU.UTF-8 en_US.UTF-8)
missing_locales=()
for l in "${wanted_locales[@]}"; do
  # `locale -a` spells them in lower case without the dash: ru_RU.utf8.
  short="${l%%.*}.utf8"
  locale -a 2>/dev/null | grep -qx "$short" || missing_locales+=("$l")
done
if [ "${#missing_locales[@]}" -gt 0 ]; then
  echo "Generating locales: ${missing_locales[*]}"
  for l in "${missing_locales[@]}"; do
    grep -qx "$l UTF-8" /etc/locale.gen 2>/dev/null ||
      echo "$l UTF-8" | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
  done
  "${sudo_cmd[@]}" locale-gen >/dev/null
fi
