#!/usr/bin/env bash
# Compiles the decimal-comma locale of the validation runs once, into FOLDER, which their tests
# name in LOCPATH: each locale check then finds it instead of running localedef itself. Kept
# when it is there already (test programs compile it there too); compiled into a folder of its
# own and renamed into place, so that a program reading it never sees half a locale. Without
# localedef nothing is made and every check compiles its own, as without this.
# Usage: make-comma-locale.sh FOLDER
set -u
folder=$1
if [ -f "$folder/de_DE.UTF-8/LC_NUMERIC" ]; then
  echo "de_DE.UTF-8 already in $folder"
  exit 0
fi
mkdir -p "$folder"
scratch=$(mktemp -d "$folder/new-XXXXXX")
# localedef warns with status 1 and still writes a usable locale.
localedef -i de_DE -f UTF-8 "$scratch/de_DE.UTF-8" >/dev/null 2>&1
if [ -f "$scratch/de_DE.UTF-8/LC_NUMERIC" ] && mv -T "$scratch/de_DE.UTF-8" "$folder/de_DE.UTF-8" 2>/dev/null; then
  echo "de_DE.UTF-8 compiled into $folder"
elif [ -f "$folder/de_DE.UTF-8/LC_NUMERIC" ]; then
  echo "de_DE.UTF-8 compiled into $folder by another program meanwhile"
else
  echo "no locale compiled: each locale check compiles its own"
fi
rm -rf "$scratch"
exit 0
