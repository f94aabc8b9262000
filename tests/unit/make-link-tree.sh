#!/bin/sh
# Makes the folder tree with symbolic links that the unit tests walk (LAUNCHER_TEST_LINK_TREE):
# links back into the walk, a link to a folder beside it and a link to the folder above it.
set -eu
root=$1
rm -rf "$root"
mkdir -p "$root/lib/sub" "$root/shared"
touch "$root/lib/a.jar" "$root/lib/sub/b.jar" "$root/outside.jar" "$root/shared/s.jar"
ln -s .. "$root/lib/sub/back"
ln -s . "$root/lib/sub/self"
ln -s ../shared "$root/lib/other"
ln -s .. "$root/lib/top"
