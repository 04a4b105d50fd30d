# Sourced by the benchmark scripts: unpacks ClamAV's clamscan from Debian's packages into the
# bench build folder (once) and sets `clamscan` to a launcher for it. The installed package is
# not used: it sets up its signature updater, which fetches from the network, while the deep
# scan benchmark hands clamscan a digest file of its own and needs nothing else.
unpack_clamscan() {
  local folder="$PWD/build/bench/clamav"
  if [ ! -x "$folder/clamscan" ]; then
    rm -rf "$folder"
    mkdir -p "$folder/debs" "$folder/root"
    (cd "$folder/debs" && apt-get download -qq clamav libclamav12 libmspack0)
    local deb
    for deb in "$folder"/debs/*.deb; do
      dpkg-deb -x "$deb" "$folder/root"
    done
    local libs
    libs=$(dirname "$(find "$folder/root" -name 'libclamav.so.*' -print -quit)")
    cat >"$folder/clamscan" <<EOF
#!/bin/sh
LD_LIBRARY_PATH="$libs" exec "$folder/root/usr/bin/clamscan" "\$@"
EOF
    chmod +x "$folder/clamscan"
  fi
  clamscan="$folder/clamscan"
}
