/* What a menu never touches goes in mappings of its own, between gaps of
   more than a page, so that a run that does not use it never maps its pages
   (the kernel maps the pages of a file around each page a process touches):
   the code of the checker, of the language server and of its JSON, and the
   code the compiler finds unlikely to run (error paths, cold functions),
   before the rest of the code, and the double-byte pages' packed pairs, last among
   the read-only data. */
SECTIONS
{
  qlix_cold_text ALIGN(0x10000) : {
    *(.text.unlikely .text.*_unlikely .text.unlikely.*)
    *(.text.*nlohmann*)
    *(.text.*4qlix3lsp*)
    *(.text.*ScriptChecker*) *(.text.*Suppressions*) *(.text.*HostScript*)
    *(.text.*ScratchScreen*) *(.text.*CheckScript*) *(.text.*CheckReport*)
    *(.text.*RunCheckCommand*) *(.text.*RunExplain*) *(.text.*FindingK*)
    *(.text.*ClosestWord*) *(.text.*CheckUnusual*) *(.text.*CheckAfter*)
    *(.text.*Quoted*) *(.text.*ShownCharacters*) *(.text.*CharacterName*)
    *(.text.*WhatShows*) *(.text.*CheckInsteadOfRunning*) *(.text.*RunLanguageServer*)
    *(.text.*TextAfterSetting*) *(.text.*WordAfterPlace*) *(.text.*AfterStatementWord*)
    *(.text.*ReadScreenAfterLine*)
  }
  . = ALIGN(0x10000) + 0x2000;
}
INSERT BEFORE .text;

SECTIONS
{
  qlix_pairs ALIGN(0x10000) : { KEEP(*(qlix_pairs)) }
}
INSERT AFTER .gcc_except_table;
