#!/usr/bin/env ruby
# A Qlix menu in Ruby: the statements follow __END__, which Ruby never runs.
qlix = ENV.fetch('QLIX', 'qlix')
system(qlix, __FILE__)
choice = $?.exitstatus
print "\e[10;1H" if $stdout.tty? && IO.popen([qlix, '--mode'], &:read).strip == 'screen' # below the box: the cursor stays on the picked entry
puts({ 1 => 'Edit', 2 => 'Print' }.fetch(choice, 'Cancelled'))

__END__
PROC
CLEA
@ 2,10 TO 8,50 DOUBLE
@ 4,20 PROMPT 'Edit'
@ 5,20 PROMPT 'Print'
MENU
