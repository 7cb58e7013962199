#!/usr/bin/env python3
"""The far end of a COM port without a device, for the Windows tests: a pseudo-terminal whose
port end is linked at LINK (./test windows links it in the Wine prefix's dosdevices).

  line_end.py stalled LINK     never reads: the line takes nothing more once it is full
  line_end.py vanishing LINK   goes away at the first byte it receives, as a USB adapter that
                               is pulled out: the port end then reports hang-up
"""
import os
import pty
import signal
import sys

mode, link = sys.argv[1], sys.argv[2]
device, port = pty.openpty()
os.symlink(os.ttyname(port), link)
if mode == "stalled":
    signal.pause()
elif mode == "vanishing":
    os.read(device, 1)
    os.close(device)
    os.close(port)
else:
    sys.exit(f"unknown mode {mode}")
