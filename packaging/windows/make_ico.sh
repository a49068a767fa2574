#!/bin/bash
# The exe's icon from the install icons: the small sizes as bitmaps (every
# Windows draws those), the 256-pixel one as the PNG file itself, as Windows
# keeps its large icons (a bitmap of it would be 256 KB).
#   make_ico.sh ICO PNG_16 PNG_32 PNG_48 PNG_256
set -euo pipefail
ico=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# le16 N, le32 N: N as little-endian bytes.
le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8 & 255)))"; }
le32() { le16 $(($1 & 65535)); le16 $(($1 >> 16 & 65535)); }

count=$#
offset=$((6 + 16 * count))
le16 0 >"$work/head"
le16 1 >>"$work/head" # an icon
le16 "$count" >>"$work/head"
: >"$work/data"
for png in "$@"; do
  size=$(identify -format '%w' "$png")
  if [ "$size" -ge 256 ]; then
    cp "$png" "$work/image"
  else
    # A one-image .ico of ImageMagick's, less its 22-byte header.
    convert "$png" "ICO:$work/one.ico"
    tail -c +23 "$work/one.ico" >"$work/image"
  fi
  length=$(stat -c %s "$work/image")
  # Width and height (0 for 256), no palette, 1 plane, 32 bits a pixel.
  printf "\\x$(printf %02x $((size & 255)))\\x$(printf %02x $((size & 255)))\\x00\\x00" >>"$work/head"
  le16 1 >>"$work/head"
  le16 32 >>"$work/head"
  le32 "$length" >>"$work/head"
  le32 "$offset" >>"$work/head"
  cat "$work/image" >>"$work/data"
  offset=$((offset + length))
done
cat "$work/head" "$work/data" >"$ico.part"
mv "$ico.part" "$ico"
