# -*- coding: utf-8 -*-
# Copyright: 2026 The Veltrix Config developers
# The options every module of the collection passes to the veltrix program.
from __future__ import absolute_import, division, print_function

__metaclass__ = type


class ModuleDocFragment(object):

    DOCUMENTATION = r'''
options:
  ports:
    description:
      - The ports of the devices, each as C(COM3), C(3), or a device path such as
        C(/dev/ttyUSB0) or a C(/dev/serial/by-id/...) name, which stays the same whichever socket
        the adapter is in. A port named twice is used once.
      - Left out, every port that opens now, as C(veltrix ports) lists them. A port that another
        program holds does not open and is then left out; name the ports to have such a port
        fail.
      - An empty list names no device, and nothing is done.
    type: list
    elements: str
  port_dir:
    description:
      - The directory whose C(COM<n>) entries are the ports, given to C(veltrix) as
        C(VELTRIX_PORT_DIR); for simulated devices (C(veltrix-sim)).
      - Left out, C(VELTRIX_PORT_DIR) in the task's C(environment) does the same, and without
        either the ports are the machine's serial devices.
    type: path
  executable:
    description:
      - The C(veltrix) program on the managed host.
      - Left out, C(veltrix) is looked up in C(PATH).
    type: path
requirements:
  - The C(veltrix) program on the managed host (Debian package C(veltrix-config)), run by a user
    who may open the serial ports (group C(dialout)).
notes:
  - The modules run C(veltrix) with its arguments as a list, without a shell, in the C locale
    (C(LANGUAGE=C), C(LC_ALL=C)), and read its C(--json) output. What the devices hold and what
    a settings file means is worked out by C(veltrix) alone.
'''
