#!/usr/bin/env bash
# The Windows installer under Wine: a silent install (/S) for the user, without
# administrator rights; the programs, the Start-menu entry and the entry among the
# installed programs where they belong; a convert through the installed varnel-comets,
# byte for byte the Linux build's; then the silent uninstall, which leaves nothing.
#
# usage: installer_test.sh WINE-RUN PACKAGE-DIR LINUX-PROGRAM LIST
set -euo pipefail
wine_run="$(realpath "$1")" packages="$2" linux="$(realpath "$3")" list="$4"
setup="$(ls "$packages"/varnel-comet-editor-*-windows-x64-setup.exe)"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\VarnelCometEditor'
fail() { echo "installer_test: $*" >&2; exit 1; }

# A Wine prefix of its own, so that nothing installed before counts.
prefix="$(mktemp -d)"
trap 'WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true; rm -rf "$prefix"' EXIT
export VARNEL_WINEPREFIX="$prefix"
run() { WINEPREFIX="$prefix" "$wine_run" "$@"; }

run "$setup" /S
WINEPREFIX="$prefix" wineserver -w
programs="$(find "$prefix/drive_c/users" -path '*/AppData/Local/Programs/Varnel Comet Editor' -type d)"
[ -n "$programs" ] || fail "the silent install put nothing under the user's Programs folder"
for file in varnel-comet-editor.exe varnel-comets.exe uninstall.exe Qt6Core.dll \
  platforms/qwindows.dll tls/qschannelbackend.dll licences/Qt-LGPL-3.0.txt README.md; do
  [ -f "$programs/$file" ] || fail "the install lacks $file"
done
find "$prefix/drive_c/users" -name 'Varnel Comet Editor.lnk' | grep -q . ||
  fail "no Start-menu entry"
run reg query "$key" /v UninstallString | grep -q 'uninstall.exe' ||
  fail "the uninstaller is not listed among the installed programs"

# A convert through the installed program, against the Linux build's.
work="$(mktemp -d)"
cp "$list" "$work/list.txt"
(cd "$work" && "$linux" convert list.txt linux.vrnl)
windows_exe="$(WINEPREFIX="$prefix" winepath -w "$programs/varnel-comets.exe")"
(cd "$work" && run "$windows_exe" convert list.txt windows.vrnl)
cmp "$work/linux.vrnl" "$work/windows.vrnl" || fail "the installed varnel-comets wrote other bytes"
rm -rf "$work"

run "$programs/uninstall.exe" /S
WINEPREFIX="$prefix" wineserver -w
[ ! -e "$programs" ] || fail "the uninstall left $(ls -A "$programs")"
find "$prefix/drive_c/users" -name 'Varnel Comet Editor.lnk' | grep -q . &&
  fail "the Start-menu entry stayed"
if run reg query "$key" >/dev/null 2>&1; then
  fail "the uninstaller is still listed"
fi
echo "installer_test: installed, converted byte for byte as on Linux, and uninstalled silently"
