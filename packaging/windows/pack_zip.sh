#!/bin/sh
# Packs FOLDER (its name the zip's top folder) into ZIP, the same bytes on
# every machine: the entries in one order, every one dated EPOCH (seconds,
# the last commit's time) as UTC, modes 644 and 755 for the exe whatever
# the umask, and no owner or extra times (zip -X).
#   pack_zip.sh ZIP PARENT FOLDER EPOCH
set -eu
zip=$1 parent=$2 folder=$3 epoch=$4
cd "$parent"
find "$folder" -type f -exec chmod 644 {} +
find "$folder" -type f -name '*.exe' -exec chmod 755 {} +
find "$folder" -exec touch -h -d "@$epoch" {} +
rm -f "$zip.part"
find "$folder" -type f | LC_ALL=C sort |
  TZ=UTC zip -X -D -9 -q "$zip.part" -@
mv "$zip.part" "$zip"
