#!/usr/bin/perl
# A Qlix menu in Perl: the statements follow __END__, which Perl never reads.
use strict;
use warnings;

my $qlix = $ENV{QLIX} // 'qlix';
system($qlix, $0);
my $choice = $? >> 8;
my $mode = qx{$qlix --mode};
chomp $mode;
print "\e[10;1H" if -t STDOUT && $mode eq 'screen';  # below the box: the cursor stays on the picked entry
print +($choice == 1 ? 'Edit' : $choice == 2 ? 'Print' : 'Cancelled'), "\n";

__END__
PROC
CLEA
@ 2,10 TO 8,50 DOUBLE
@ 4,20 PROMPT 'Edit'
@ 5,20 PROMPT 'Print'
MENU
