# -*- coding: utf-8 -*-
# veltrix.converters.settings on veltrix's recorded answers: the command it runs, when the task
# is changed or failed, and what it returns per device.
from __future__ import absolute_import, division, print_function

__metaclass__ = type

import json

import pytest

from ansible_collections.veltrix.converters.plugins.modules.settings import main

from ansible_collections.veltrix.converters.tests.unit.plugins.modules.recordings import (
    PROGRAM, recorded)

ONE_RATE = {'format': 'veltrix-settings', 'version': 1, 'can': {'bitrate': {'arbitration': 250000}}}


@pytest.fixture
def settings_file(tmp_path):
    path = tmp_path / 'settings.json'
    path.write_text('{"format": "veltrix-settings", "version": 1}')
    return {'src': str(path)}


@pytest.mark.parametrize('options, check_mode, arguments, operands', [
    ({}, False, ['write', '--all'], []),
    ({'ports': ['COM3', '/dev/ttyUSB0']}, False, ['write'], ['COM3', '/dev/ttyUSB0']),
    ({'backup': False, 'force': True}, False, ['write', '--no-backup', '--force', '--all'], []),
    ({'ports': ['-x']}, True, ['write', '--dry-run'], ['-x']),
])
def test_veltrix_write_gets_the_options_as_arguments_and_ports_as_operands(
        veltrix, run_module, settings_file, options, check_mode, arguments, operands):
    veltrix.answers['write'] = (0, recorded('write-unchanged.jsonl'), '')
    run_module(main, dict(settings_file, **options), check_mode=check_mode)
    run = veltrix.runs[0]
    # Operands follow "--", so that a port such as "-x" is never taken for an option.
    assert run['command'] == ([PROGRAM, '--quiet'] + arguments + ['--json', '--', settings_file['src']]
                              + operands)
    assert run['environment'] == {'LANGUAGE': 'C', 'LC_ALL': 'C'}


def test_port_dir_is_veltrixs_port_directory(veltrix, run_module, settings_file):
    veltrix.answers['write'] = (0, recorded('write-unchanged.jsonl'), '')
    run_module(main, dict(settings_file, port_dir='/run/veltrix-ports'))
    assert veltrix.runs[0]['environment']['VELTRIX_PORT_DIR'] == '/run/veltrix-ports'


def test_a_mapping_reaches_veltrix_as_a_settings_file_of_its_own(veltrix, run_module):
    veltrix.answers['write'] = (0, recorded('write-unchanged.jsonl'), '')
    run_module(main, {'settings': ONE_RATE})
    assert json.loads(veltrix.runs[0]['file']) == ONE_RATE


def test_an_empty_list_of_ports_runs_nothing(veltrix, run_module, settings_file):
    result = run_module(main, dict(settings_file, ports=[]))
    assert veltrix.runs == []
    assert not result['changed'] and result['devices'] == []


@pytest.mark.parametrize('recording, status, check_mode, force, changed', [
    ('write.jsonl', 0, False, False, True),
    ('write-unchanged.jsonl', 0, False, False, False),
    ('write-dry-run.jsonl', 1, True, False, True),
    ('write-unchanged.jsonl', 0, True, False, False),
    # veltrix's dry run leaves --force aside: a forced write would write every device it reads.
    ('write-unchanged.jsonl', 0, True, True, True),
])
def test_changed_only_when_a_device_is_written_or_would_be(
        veltrix, run_module, settings_file, recording, status, check_mode, force, changed):
    veltrix.answers['write'] = (status, recorded(recording), '')
    result = run_module(main, dict(settings_file, force=force), check_mode=check_mode)
    assert result['changed'] is changed
    # Ansible fails a task whose result has an rc other than 0.
    assert not result.get('failed') and 'rc' not in result


def test_each_device_returns_its_port_serial_outcome_changes_and_backup(
        veltrix, run_module, settings_file):
    veltrix.answers['write'] = (0, recorded('write.jsonl'), '')
    devices = run_module(main, settings_file)['devices']
    assert devices[0] == {
        'port': 'COM3', 'serial': '24-07-1A-03', 'outcome': 'written and verified', 'status': 0,
        'written': True,
        'changes': [{'setting': 'serial.baudRate', 'old': 115200, 'new': 9600}],
        'backup_file': '/home/tech/.local/state/veltrix/backups/24-07-1A-03-20261213T152252.013Z.json',
    }
    assert devices[1]['outcome'] == 'unchanged, not written'
    assert devices[1]['changes'] == [] and devices[1]['backup_file'] is None


def test_failed_devices_fail_the_task_with_veltrixs_reasons_after_the_others(
        veltrix, run_module, settings_file):
    veltrix.answers['write'] = (6, recorded('write-failed.jsonl'), '')
    result = run_module(main, settings_file)
    assert result['failed']
    assert result['msg'] == ('COM6: written, but the read-back differs from byte 198; '
                             'COM7: port unavailable: no such port')
    assert result['rc'] == 6
    assert result['changed'], 'COM3 was written, and COM6 was sent the settings'
    assert [device['outcome'] for device in result['devices']] == [
        'written and verified', 'written, but the read-back differs from byte 198',
        'port unavailable: no such port']


def test_a_refused_file_fails_with_what_veltrix_said(veltrix, run_module, settings_file):
    veltrix.answers['write'] = (3, '', recorded('write-refused.stderr'))
    result = run_module(main, settings_file)
    assert result['failed'] and not result['changed']
    assert result['msg'] == recorded('write-refused.stderr').strip()
    assert result['rc'] == 3


def test_diff_shows_each_changed_device_as_the_settings_that_change(
        veltrix, run_module, settings_file):
    veltrix.answers['write'] = (1, recorded('write-dry-run.jsonl'), '')
    result = run_module(main, settings_file, check_mode=True, diff=True)
    assert result['diff'] == [{
        'before': '{\n  "serial": {\n    "baudRate": 115200\n  }\n}\n',
        'after': '{\n  "serial": {\n    "baudRate": 9600\n  }\n}\n',
        'before_header': 'COM3 24-07-1A-03',
        'after_header': 'COM3 24-07-1A-03',
    }], 'COM5 holds the settings already'
