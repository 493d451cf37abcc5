# A Qlix menu in PowerShell: the statements sit in the block comment at the
# end; qlix.exe reads this file, skips to the PROC line and runs them.
$qlix = if ($env:QLIX) { $env:QLIX } else { 'qlix.exe' }
& $qlix $PSCommandPath
$choice = $LASTEXITCODE
switch ($choice) {
  1 { 'Edit' }
  2 { 'Print' }
  default { 'Cancelled' }
}
exit

<#
PROC
CLEA
@ 2,10 TO 8,50 DOUBLE
@ 4,20 PROMPT 'Edit'
@ 5,20 PROMPT 'Print'
MENU
#>
