#!/usr/bin/env ruby
# A Qlix menu in Ruby: the statements follow __END__, which Ruby never runs.
system(ENV.fetch('QLIX', 'qlix'), __FILE__)
choice = $?.exitstatus
print "\e[10;1H" if $stdout.tty? # below the box: the cursor stays on the picked entry
puts({ 1 => 'Edit', 2 => 'Print' }.fetch(choice, 'Cancelled'))

__END__
PROC
CLEA
@ 2,10 TO 8,50 DOUBLE
@ 4,20 PROMPT 'Edit'
@ 5,20 PROMPT 'Print'
MENU
