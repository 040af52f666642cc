#!/usr/bin/env bash
# exploration
. "$(dirname "$0")/lib.sh"
for dpi in 96 144; do
  reg_add 'HKCU\Control Panel\Desktop' LogPixels "$dpi" REG_DWORD
  start_nimbrel
  e2e_log "dpi $dpi: main $(drv rect FrmMain) client $(drv client FrmMain) lbl $(drv rect FrmMain Label2)"
  shot "main-$dpi"
  stop_nimbrel
done
