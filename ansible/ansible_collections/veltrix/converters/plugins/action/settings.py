# -*- coding: utf-8 -*-
# Copyright: 2026 The Veltrix Config developers
# The controller's part of veltrix.converters.settings: the settings file named by src goes to the
# managed host's temporary directory, where the module hands it to veltrix, and the diff's headers
# get the host's inventory name, which only the controller knows.
from __future__ import absolute_import, division, print_function

__metaclass__ = type

from ansible.errors import AnsibleError
from ansible.module_utils.common.text.converters import to_text
from ansible.plugins.action import ActionBase

MODULE = 'veltrix.converters.settings'


class ActionModule(ActionBase):

    TRANSFERS_FILES = True

    def run(self, tmp=None, task_vars=None):
        result = super(ActionModule, self).run(tmp, task_vars)
        del tmp  # the connection's own temporary directory holds the file
        arguments = dict(self._task.args)
        try:
            if arguments.get('src') is not None:
                arguments['src'] = self._copy_to_host(arguments['src'])
            result.update(self._execute_module(module_name=MODULE, module_args=arguments,
                                               task_vars=task_vars))
        except AnsibleError as error:
            result.update(failed=True, msg=to_text(error))
        finally:
            self._remove_tmp_path(self._connection._shell.tmpdir)
        host = task_vars['inventory_hostname']
        for device in result.get('diff', []):
            for header in ('before_header', 'after_header'):
                device[header] = '%s %s' % (host, device[header])
        return result

    def _copy_to_host(self, src):
        local = self._find_needle('files', src)
        remote = self._connection._shell.join_path(self._connection._shell.tmpdir, 'settings.json')
        self._transfer_file(local, remote)
        self._fixup_perms2((self._connection._shell.tmpdir, remote))
        return remote
