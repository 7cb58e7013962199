# -*- coding: utf-8 -*-
# The controller's part of veltrix.converters.settings: src goes to the host's temporary folder
# and the module gets that path, the diff's headers get the host's name, and the folder goes.
from __future__ import absolute_import, division, print_function

__metaclass__ = type

import os

from unittest.mock import MagicMock

import pytest

from ansible.errors import AnsibleError
from ansible_collections.veltrix.converters.plugins.action.settings import ActionModule

REMOTE_TMP = '/home/tech/.ansible/tmp/ansible-tmp-1'
DIFF = [{'before': '{}\n', 'after': '{}\n', 'before_header': 'COM3 24-07-1A-03',
         'after_header': 'COM3 24-07-1A-03'}]


def action_with(arguments, find_needle):
    task = MagicMock(args=arguments, async_val=0, check_mode=False, diff=True)
    connection = MagicMock()
    connection._shell.tmpdir = REMOTE_TMP
    connection._shell.join_path = os.path.join
    action = ActionModule(task, connection, MagicMock(), MagicMock(), MagicMock(), MagicMock())
    action._find_needle = MagicMock(side_effect=find_needle)
    action._transfer_file = MagicMock()
    action._fixup_perms2 = MagicMock()
    action._remove_tmp_path = MagicMock()
    action._execute_module = MagicMock(return_value={'changed': True, 'diff': [dict(DIFF[0])]})
    return action


@pytest.mark.parametrize('arguments, sent', [
    ({'src': 'fleet.json', 'ports': ['COM3']},
     {'src': REMOTE_TMP + '/settings.json', 'ports': ['COM3']}),
    ({'settings': {'format': 'veltrix-settings', 'version': 1}},
     {'settings': {'format': 'veltrix-settings', 'version': 1}}),
])
def test_src_is_copied_to_the_host_and_the_module_gets_its_path(arguments, sent):
    action = action_with(arguments, lambda folder, name: '/play/files/' + name)
    result = action.run(task_vars={'inventory_hostname': 'line-4'})
    assert action._execute_module.call_args.kwargs['module_args'] == sent
    if 'src' in arguments:
        action._transfer_file.assert_called_once_with('/play/files/fleet.json',
                                                      REMOTE_TMP + '/settings.json')
    else:
        action._transfer_file.assert_not_called()
    assert result['changed']
    assert [(device['before_header'], device['after_header']) for device in result['diff']] == [
        ('line-4 COM3 24-07-1A-03', 'line-4 COM3 24-07-1A-03')]
    action._remove_tmp_path.assert_called_once_with(REMOTE_TMP)


def test_a_src_not_found_fails_without_running_the_module():
    def missing(folder, name):
        raise AnsibleError('Could not find or access %r' % name)
    action = action_with({'src': 'missing.json'}, missing)
    result = action.run(task_vars={'inventory_hostname': 'line-4'})
    assert result['failed']
    assert "Could not find or access 'missing.json'" in result['msg']
    action._execute_module.assert_not_called()
    action._remove_tmp_path.assert_called_once_with(REMOTE_TMP)
