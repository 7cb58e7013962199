# -*- coding: utf-8 -*-
# What the real veltrix printed against simulated devices, kept in fixtures/ (the ports directory
# and the backups' place renamed): the answers the modules' tests get.
from __future__ import absolute_import, division, print_function

__metaclass__ = type

import os

FIXTURES = os.path.join(os.path.dirname(__file__), 'fixtures')
PROGRAM = '/usr/bin/veltrix'


def recorded(name):
    with open(os.path.join(FIXTURES, name)) as file:
        return file.read()
