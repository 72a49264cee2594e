#!/usr/bin/env bash
# The Debian package: built by scripts/package.sh in a scratch folder,
# checked by lintian, unpacked with dpkg-deb, and its tpd run through a whole
# scripted variant, which must give what the build's tpd gives.
#   e2e_package.sh TPD TESTS_DIR VERSION
tpd=$(realpath "$1")
here=$(realpath "$2")
source_dir=$(dirname "$here")
version=$3
. "$here/e2e_lib.sh"
for tool in dpkg-deb dpkg-shlibdeps dpkg-buildflags dpkg-parsechangelog lintian cpack; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is missing (scripts/setup.sh test)"; exit 77; }
done
work_folder

deb=$(TPD_JOBS=${TPD_JOBS:-4} "$source_dir/scripts/package.sh" "$work/build")
check "the package is built" test -s "$deb"
check "...without warnings as errors" sh -c "! grep -q -- '-Werror ' '$work/build/build.ninja'"
check "named tpd_VERSION_ARCH.deb" test "$(basename "$deb")" = "tpd_${version}_$(dpkg --print-architecture).deb"

# lintian leaves its cache files in TMPDIR: ours goes with the work folder.
TMPDIR="$work" lintian --fail-on error "$deb" >"$work/lintian" 2>&1
status=$?
cat "$work/lintian"
check "lintian reports no errors" test "$status" = 0
check "lintian reports no warnings either" test -z "$(grep '^W:' "$work/lintian")"

field() { dpkg-deb -f "$deb" "$1"; }
check "version is the project's" test "$(field Version)" = "$version"
check "the changelog names the same version" \
  test "$(dpkg-parsechangelog -l "$source_dir/packaging/changelog" -S Version)" = "$version"
check "a description with its long part" test "$(field Description | wc -l)" -gt 2
for prog in tpd-schematic tpd-report tpd-verify; do
  check "the description names $prog" grep -qw -- "$prog" <<<"$(field Description)"
done
depends=$(field Depends | tr ',' '\n' | sed 's/(.*//; s/ //g')
for lib in libc6 libncursesw6 libsixel1 libstdc++6 libcairo2 fonts-dejavu-core; do
  check "Depends names $lib" grep -qxF "$lib" <<<"$depends"
done

root=$work/root
dpkg-deb -x "$deb" "$root"
for f in usr/bin/tpd usr/bin/tpd-schematic usr/bin/tpd-report usr/bin/tpd-verify \
         usr/share/man/man1/tpd.1.gz usr/share/man/man1/tpd-schematic.1.gz \
         usr/share/man/man1/tpd-report.1.gz usr/share/man/man1/tpd-verify.1.gz \
         usr/share/doc/tpd/copyright \
         usr/share/doc/tpd/changelog.gz usr/share/doc/tpd/README.md \
         usr/share/doc/tpd/examples/variant-c5.keys; do
  check "holds /$f" test -s "$root/$f"
done
needed=$(readelf -d "$root/usr/bin/tpd" | grep NEEDED)
check "tpd links libncursesw as a shared library" grep -q "libncursesw.so" <<<"$needed"
check "tpd links libstdc++ as a shared library" grep -q "libstdc++.so" <<<"$needed"
check "the executables are stripped" sh -c "! readelf -S '$root/usr/bin/tpd' | grep -q '\.debug_info'"

# The same whole variant through both programs, each in a folder of its own;
# the packaged one reads the example script the manual pages name.
for page in tpd tpd-report tpd-verify; do
  check "$page(1)'s example names the packaged script" \
    sh -c "zcat '$root/usr/share/man/man1/$page.1.gz' | grep -qF '< /usr/share/doc/tpd/examples/variant\\-c5.keys'"
done
mkdir "$work/packaged" "$work/built"
(cd "$work/packaged" && "$root/usr/bin/tpd" <"$root/usr/share/doc/tpd/examples/variant-c5.keys" >out 2>err; echo $? >status)
(cd "$work/built" && "$tpd" <"$source_dir/testdata/variant-c5.keys" >out 2>err; echo $? >status)
check "the packaged tpd ends the variant with status 0" test "$(cat "$work/packaged/status")" = 0
check "the packaged tpd's dialogue is the build's" cmp "$work/packaged/out" "$work/built/out"
check "its standard error is the build's" cmp "$work/packaged/err" "$work/built/err"
check "the dialogue reached the end" contains "$work/packaged/out" "ВАРИАНТ РАСЧЕТА ОКОНЧЕН"
finish
