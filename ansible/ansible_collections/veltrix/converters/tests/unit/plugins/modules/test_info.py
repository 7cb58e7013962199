# -*- coding: utf-8 -*-
# veltrix.converters.info on veltrix's recorded answers: which ports it reads, the facts it sets,
# and a device that cannot be read.
from __future__ import absolute_import, division, print_function

__metaclass__ = type

import json

import pytest

from ansible_collections.veltrix.converters.plugins.modules.info import main
from ansible_collections.veltrix.converters.tests.unit.plugins.modules.recordings import (
    PROGRAM, recorded)

NO_PORTS = '{"ports":[]}\n'


def lines(name):
    return [json.loads(line) for line in recorded(name).splitlines()]


def test_every_port_that_opens_is_read_into_facts(veltrix, run_module):
    veltrix.answers['ports'] = (0, recorded('ports.json'), '')
    veltrix.answers['read'] = (0, recorded('read.jsonl'), '')
    result = run_module(main, {'port_dir': '/run/veltrix-ports'})
    assert [run['command'] for run in veltrix.runs] == [
        [PROGRAM, '--quiet', 'ports', '--json'],
        [PROGRAM, '--quiet', 'read', '--json', '--', 'COM3', 'COM5', 'COM6'],
    ]
    assert all(run['environment'] == {'LANGUAGE': 'C', 'LC_ALL': 'C',
                                      'VELTRIX_PORT_DIR': '/run/veltrix-ports'}
               for run in veltrix.runs)
    assert not result['changed']
    facts = result['ansible_facts']
    assert facts['veltrix_ports'] == json.loads(recorded('ports.json'))['ports']
    assert facts['veltrix_devices'] == lines('read.jsonl')
    assert facts['veltrix_devices'][1]['settings']['serial']['baudRate'] == 9600


@pytest.mark.parametrize('ports, ports_answer, read', [
    (['COM5'], recorded('ports.json'), ['COM5']),
    ([], recorded('ports.json'), None),
    (None, NO_PORTS, None),
])
def test_only_the_ports_named_or_found_are_read(veltrix, run_module, ports, ports_answer, read):
    veltrix.answers['ports'] = (0, ports_answer, '')
    veltrix.answers['read'] = (0, recorded('read.jsonl'), '')
    result = run_module(main, {'ports': ports})
    reads = [run['command'][5:] for run in veltrix.runs if 'read' in run['command']]
    assert reads == ([] if read is None else [read])
    if read is None:
        assert result['ansible_facts']['veltrix_devices'] == []


def test_a_device_that_cannot_be_read_fails_the_task_with_veltrixs_reason(veltrix, run_module):
    veltrix.answers['ports'] = (0, recorded('ports.json'), '')
    veltrix.answers['read'] = (4, recorded('read-failed.jsonl'), '')
    result = run_module(main, {'ports': ['COM3', 'COM7']})
    assert result['failed']
    assert result['msg'] == 'COM7: port unavailable: no such port'
    assert result['rc'] == 4
    assert result['devices'] == lines('read-failed.jsonl')
    assert 'ansible_facts' not in result
