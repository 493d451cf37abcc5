/* The double-byte pages' packed pairs go last among the read-only data, in
   a mapping of their own (the alignment leaves a gap of more than a page
   before them), so that a run that reads no double-byte page never maps
   their pages. */
SECTIONS
{
  qlix_pairs ALIGN(0x10000) : { KEEP(*(qlix_pairs)) }
}
INSERT AFTER .gcc_except_table;
