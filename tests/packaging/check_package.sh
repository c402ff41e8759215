#!/bin/sh
# SPDX-FileCopyrightText: 2026 The langcompare developers
# SPDX-License-Identifier: MIT

# Builds the Debian package from a build tree with CPack and checks it: the files it
# installs, its control fields, and each installed file with the distribution's tools.
# Usage: check_package.sh CPACK BUILD_DIR APP_ID VERSION
set -u
cpack=$1
build=$2
id=$3
version=$4
here=$(dirname "$0")

for tool in dpkg-deb dpkg-shlibdeps desktop-file-validate update-desktop-database appstreamcli \
    xdg-mime lintian man; do
    command -v "$tool" >/dev/null || { echo "package: $tool is missing (scripts/install-deps --test)"; exit 1; }
done

out=$build/package-test
rm -rf "$out"
mkdir -p "$out"
# gzip instead of the release's xz: the same package, built faster.
if ! "$cpack" --config "$build/CPackConfig.cmake" -B "$out" -G DEB \
        -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip >"$out/cpack.log" 2>&1; then
    cat "$out/cpack.log"
    echo "package: cpack failed"
    exit 1
fi
deb=$(ls "$out"/*.deb 2>/dev/null)
[ "$(printf '%s\n' "$deb" | grep -c .)" -eq 1 ] || { echo "package: expected one .deb, got: $deb"; exit 1; }
echo "package: $(basename "$deb")"
failed=0
fail() { echo "package: $1"; failed=1; }

# The files, nothing more and nothing less.
dpkg-deb -c "$deb" >"$out/contents" || fail "dpkg-deb -c failed"
awk '$1 !~ /^d/ { print $6 }' "$out/contents" | sort >"$out/files"
sort >"$out/expected" <<LIST
./usr/bin/langcheck
./usr/bin/langcompare
./usr/share/applications/$id.desktop
./usr/share/bash-completion/completions/langcheck
./usr/share/kio/servicemenus/$id.servicemenu.desktop
./usr/share/doc/langcompare/README.md
./usr/share/doc/langcompare/copyright
./usr/share/doc/langcompare/changelog.gz
./usr/share/icons/hicolor/16x16/apps/$id.png
./usr/share/icons/hicolor/24x24/apps/$id.png
./usr/share/icons/hicolor/32x32/apps/$id.png
./usr/share/icons/hicolor/48x48/apps/$id.png
./usr/share/icons/hicolor/64x64/apps/$id.png
./usr/share/icons/hicolor/128x128/apps/$id.png
./usr/share/icons/hicolor/256x256/apps/$id.png
./usr/share/icons/hicolor/scalable/apps/$id.svg
./usr/share/icons/hicolor/symbolic/apps/$id-symbolic.svg
./usr/share/man/man1/langcheck.1.gz
./usr/share/man/man1/langcompare.1.gz
./usr/share/metainfo/$id.metainfo.xml
LIST
diff -u "$out/expected" "$out/files" || fail "the package's files differ from the list above"
# Programs executable by all, everything owned by root.
grep -E ' \./usr/bin/lang(compare|check)$' "$out/contents" | grep -qv '^-rwxr-xr-x root/root ' &&
    fail "a program is not -rwxr-xr-x root/root"
awk '$2 != "root/root"' "$out/contents" | grep -q . && fail "files not owned by root"

# The control fields: the libraries found by dpkg-shlibdeps, and Qt's SVG plugins.
[ "$(dpkg-deb -f "$deb" Package)" = langcompare ] || fail "Package is not langcompare"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "Version is not $version"
depends=$(dpkg-deb -f "$deb" Depends)
echo "package: Depends: $depends"
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6; do
    printf '%s\n' "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qxF "$lib" ||
        fail "Depends lacks $lib"
done
[ -n "$(dpkg-deb -f "$deb" Description)" ] || fail "no Description"

# The installed files, checked as installed.
root=$out/root
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x failed"
"$here/check_quiet.sh" desktop-file-validate "$root/usr/share/applications/$id.desktop" || failed=1
"$here/check_quiet.sh" appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" ||
    failed=1
grep -q "^License: Expat" "$root/usr/share/doc/langcompare/copyright" || fail "copyright names no licence"
grep -q "^Exec=langcompare " "$root/usr/share/applications/$id.desktop" || fail "Exec is not langcompare"
# Dolphin's service menu is no application: desktop-file-validate rejects the KDE keys
# (MimeType and Actions in a Type=Service entry), so it is checked for its action only.
menu=$root/usr/share/kio/servicemenus/$id.servicemenu.desktop
grep -qx "Exec=langcompare %f" "$menu" || fail "the service menu does not run langcompare %f"
"$here/check_man_pages.sh" \
    "$root/usr/bin/langcompare" "$root/usr/share/man/man1/langcompare.1.gz" \
    "$root/usr/bin/langcheck" "$root/usr/share/man/man1/langcheck.1.gz" || failed=1
# The icon at every size, each PNG as large as its folder says; no text that needs a font.
for size in 16 24 32 48 64 128 256; do
    png=$root/usr/share/icons/hicolor/${size}x$size/apps/$id.png
    file "$png" | grep -q "PNG image data, $size x $size," || fail "$png is not a $size px PNG"
done
grep -l '<text' "$root"/usr/share/icons/hicolor/*/apps/*.svg && fail "an SVG icon draws text"

# The changelog's release is the package's, and the metainfo names it.
changelog=$(gzip -dc "$root/usr/share/doc/langcompare/changelog.gz" | head -1)
case $changelog in
"langcompare ($version) "*) ;;
*) fail "the changelog begins \"$changelog\", not release $version" ;;
esac
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/$id.metainfo.xml" ||
    fail "the metainfo names no release $version"

# Debian's own check, pedantic tags and information included. Each tag left out here is
# explained in the README (Installing: the Debian package).
accepted=$(grep -v '^#' "$here/lintian-accepted" | paste -sd, -)
lintian --pedantic --info --fail-on error,warning,info,pedantic \
    ${accepted:+--suppress-tags "$accepted"} "$deb" 2>&1 |
    grep -v '^running with root privileges' >"$out/lintian.log"
[ -s "$out/lintian.log" ] && { cat "$out/lintian.log"; fail "lintian reports the tags above"; }

# Installing the package takes over no folder and no text file: the default application for
# folders and for plain text, as xdg-mime finds them once the desktop database is updated as
# dpkg's trigger does, stay as they were, here on a desktop without a file manager or an
# editor (where claiming either type would make us the default).
desktop=$out/xdg
mkdir -p "$desktop/share/applications" "$desktop/share/kio/servicemenus" "$desktop/home" \
    "$desktop/config"
type_default() {
    update-desktop-database "$desktop/share/applications" &&
        env -i PATH="$PATH" HOME="$desktop/home" XDG_CONFIG_HOME="$desktop/config" \
            XDG_CONFIG_DIRS="$desktop/config" XDG_DATA_HOME="$desktop/home" \
            XDG_DATA_DIRS="$desktop/share" xdg-mime query default "$1"
}
for type in inode/directory text/plain; do
    rm -f "$desktop/share/applications/$id.desktop" "$desktop/share/kio/servicemenus/"*
    before=$(type_default "$type") || fail "xdg-mime failed"
    cp "$root/usr/share/applications/$id.desktop" "$desktop/share/applications/"
    cp "$menu" "$desktop/share/kio/servicemenus/"
    after=$(type_default "$type") || fail "xdg-mime failed"
    [ "$after" = "$before" ] || fail "installing makes \"$after\" the default for $type (was \"$before\")"
done

PATH=$root/usr/bin:$PATH "$here/check_completion.sh" \
    "$root/usr/share/bash-completion/completions/langcheck" || failed=1

shown=$(QT_QPA_PLATFORM=offscreen "$root/usr/bin/langcompare" --version)
[ "$shown" = "langcompare $version" ] || fail "langcompare --version says \"$shown\""

[ $failed -eq 0 ] && echo "package: ok"
exit $failed
