# -*- coding: utf-8 -*-
# The modules run in this process against a veltrix that answers as the real one did (see
# recordings.py), and every run is kept for the test to look at.
from __future__ import absolute_import, division, print_function

__metaclass__ = type

import json

import pytest

from ansible.module_utils import basic
from ansible.module_utils.common.text.converters import to_bytes

from ansible_collections.veltrix.converters.tests.unit.plugins.modules.recordings import PROGRAM


class RecordedVeltrix:
    """Answers each run by its command word ("write", "ports", ...) as given in `answers`: a
    tuple of exit status, stdout and stderr."""

    def __init__(self):
        self.answers = {}
        self.runs = []

    def run(self, command, environ_update=None, **kwargs):
        word = next(argument for argument in command[1:] if not argument.startswith('-'))
        run = dict(command=command, environment=environ_update or {})
        operands = command[command.index('--') + 1:] if '--' in command else []
        if word == 'write':
            with open(operands[0]) as file:
                run['file'] = file.read()
        self.runs.append(run)
        return self.answers[word]


@pytest.fixture
def veltrix(monkeypatch):
    tool = RecordedVeltrix()

    def run_command(module, command, **kwargs):
        return tool.run(command, **kwargs)
    monkeypatch.setattr(basic.AnsibleModule, 'run_command', run_command)
    return tool


@pytest.fixture
def run_module(tmp_path, capsys):
    """Runs a module's main() with these options (and check or diff mode); gives what it
    returned, with "failed" when it failed."""
    def run(main, options, check_mode=False, diff=False):
        arguments = dict(options, executable=PROGRAM, _ansible_check_mode=check_mode,
                         _ansible_diff=diff, _ansible_remote_tmp=str(tmp_path),
                         _ansible_keep_remote_files=False)
        basic._ANSIBLE_ARGS = to_bytes(json.dumps({'ANSIBLE_MODULE_ARGS': arguments}))
        with pytest.raises(SystemExit):
            main()
        return json.loads(capsys.readouterr().out)
    return run
