#!/usr/bin/env bash
# Every window at 96, 144 and 192 DPI (Wine's LogPixels, which each start of the program
# reads): its size 1, 1.5 and 2 times its size at 96 DPI, and every text of every page
# fitting its control, measured with the program's own fonts. Then the main window moved
# to a monitor of another scale (WM_DPICHANGED) and back. Screenshots at 144 DPI (150 %).
. "$(dirname "$0")/lib.sh"

declare -A base  # each window's "w h" at 96 DPI

# fits FORM [DPI]: every text of the form fits its control; the form's "w h" goes to
# $size. The preview's paths are as long as the machine makes them: its list shows the
# longest with an ellipsis.
fits() {
  local out rc=0 clipped
  out=$(drv fits "$@") || rc=$?
  size=$(head -1 <<<"$out")
  clipped=$(tail -n +2 <<<"$out" | grep -v '^lvwPreview: "  [A-Z]:\\' || true)
  [ -z "$clipped" ] || fail "texts of $1 do not fit at ${2:-$dpi} DPI: $clipped"
  [[ $size =~ ^[0-9]+\ [0-9]+$ ]] && { [ "$rc" == 0 ] || [ -n "$(tail -n +2 <<<"$out")" ]; } ||
    fail "the texts of $1 were not measured"
}

# measure FORM: its texts, and its size against its size at 96 DPI (within 2 pixels).
measure() {
  local w h bw bh
  fits "$1"
  [ "$dpi" != 96 ] || base[$1]=$size
  read -r w h <<<"$size"
  read -r bw bh <<<"${base[$1]}"
  (((w - bw * dpi / 96) ** 2 <= 4 && (h - bh * dpi / 96) ** 2 <= 4)) ||
    fail "$1 at $dpi DPI is $w x $h, not $dpi/96 of $bw x $bh"
}

# open FORM CTRL-OF-ITS-OPENER [OPENER]: opens FORM by a click and measures it.
open() {
  drv click "${3:-FrmMain}" "$2" >/dev/null
  drv wait "$1" 30000 >/dev/null || fail "$1 did not open at $dpi DPI"
  measure "$1"
}

# pages FORM TAB...: shows each other page of the form and checks its texts.
pages() {
  local form=$1 tab
  shift
  for tab in "$@"; do
    drv click "$form" "$tab" >/dev/null
    fits "$form"
  done
}

close() {
  drv click "$1" "$2" >/dev/null
  drv gone "$1" 10000 || fail "$1 did not close"
}

for dpi in 96 144 192; do
  reg_add 'HKCU\Control Panel\Desktop' LogPixels "$dpi" REG_DWORD
  start_nimbrel
  measure FrmMain
  [ "$dpi" != 144 ] || shot main-window-150

  open FrmEraseingSettings Label7
  [ "$dpi" != 144 ] || shot erase-settings-150 FrmEraseingSettings
  pages FrmEraseingSettings Label3 Label2 lblTodaysBrowsers
  open FrmKeepList CmdKeepListOfCookies FrmEraseingSettings
  close FrmKeepList cmdOK
  close FrmEraseingSettings Image6
  open FrmOptions Label8
  pages FrmOptions Label25 Label26 Label27
  close FrmOptions Image1
  open FrmAbout Label9
  close FrmAbout Command6
  open FrmWipeFreeSpace lblWipeFreeSpace
  close FrmWipeFreeSpace cmdCancel
  open FrmPreview lblPreview
  close FrmPreview cmdClose
  open FrmMessage Command8
  close FrmMessage cmdOK

  if [ "$dpi" == 96 ]; then
    # To a monitor at 192 DPI and back: the size follows, and the texts still fit.
    drv rescale FrmMain 192
    poll_eq 5 "1570 1026" eval 'drv rect FrmMain | cut -d" " -f3,4' ||
      fail "FrmMain after WM_DPICHANGED to 192 DPI: $(drv rect FrmMain)"
    fits FrmMain 192
    drv rescale FrmMain 96
    poll_eq 5 "${base[FrmMain]}" eval 'drv rect FrmMain | cut -d" " -f3,4' ||
      fail "FrmMain back at 96 DPI: $(drv rect FrmMain)"
  fi
  stop_nimbrel
done
