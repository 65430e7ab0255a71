#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Packs the Windows zip reproducibly: the files under one folder NAME/, in
# the order given, each dated SOURCE_DATE_EPOCH (in UTC, as zip keeps local
# times), with fixed permissions and no owner or extra time fields.
#   zip.sh OUTPUT.zip NAME FILE...
set -euo pipefail
# What it writes is the same whatever the builder's umask.
umask 022
output=$1
name=$2
shift 2
: "${SOURCE_DATE_EPOCH:?SOURCE_DATE_EPOCH is not set}"
stage=$(mktemp -d "${output%/*}/.zip.XXXXXX")
trap 'rm -rf "$stage"' EXIT
mkdir "$stage/$name"
entries=()
for file in "$@"; do
  cp "$file" "$stage/$name/"
  entries+=("$name/${file##*/}")
done
chmod 755 "$stage/$name"
chmod 644 "$stage/$name"/*
export TZ=UTC
touch -d "@$SOURCE_DATE_EPOCH" "$stage/$name" "$stage/$name"/*
(cd "$stage" && zip -q -X -D -9 "$stage/out.zip" "${entries[@]}")
mv "$stage/out.zip" "$output"
