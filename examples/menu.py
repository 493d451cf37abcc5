#!/usr/bin/env python3
# A Qlix menu in Python: the statements sit in the string at the end, which
# Python ignores; qlix reads this file, skips to the PROC line and runs them.
import os
import subprocess
import sys

qlix = os.environ.get("QLIX", "qlix")
choice = subprocess.run([qlix, __file__]).returncode
mode = subprocess.run([qlix, "--mode"], capture_output=True, text=True).stdout.strip()
if sys.stdout.isatty() and mode == "screen":
    print("\033[10;1H", end="")  # below the box: the cursor stays on the picked entry
print({1: "Edit", 2: "Print"}.get(choice, "Cancelled"))

"""
PROC
CLEA
@ 2,10 TO 8,50 DOUBLE
@ 4,20 PROMPT 'Edit'
@ 5,20 PROMPT 'Print'
MENU
"""
