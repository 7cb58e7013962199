# Keeps what each task returned on each host, with its status, in the JSON file that
# VELTRIX_FLEET_RESULTS names, for the fleet's test to look at (the default callback beside it
# still prints the play, its diffs and its recap).
from __future__ import absolute_import, division, print_function

__metaclass__ = type

import json
import os

from ansible.plugins.callback import CallbackBase


class CallbackModule(CallbackBase):
    CALLBACK_VERSION = 2.0
    CALLBACK_TYPE = 'aggregate'
    CALLBACK_NAME = 'fleet_results'
    CALLBACK_NEEDS_ENABLED = True

    def __init__(self, *args, **kwargs):
        super(CallbackModule, self).__init__(*args, **kwargs)
        self.results = []

    def _keep(self, result, status):
        self.results.append(dict(host=result._host.get_name(), task=result._task.get_name(),
                                 status=status, result=result._result))

    def v2_runner_on_ok(self, result):
        self._keep(result, 'ok')

    def v2_runner_on_failed(self, result, ignore_errors=False):
        self._keep(result, 'failed')

    def v2_runner_on_skipped(self, result):
        self._keep(result, 'skipped')

    def v2_runner_on_unreachable(self, result):
        self._keep(result, 'unreachable')

    def v2_playbook_on_stats(self, stats):
        with open(os.environ['VELTRIX_FLEET_RESULTS'], 'w') as file:
            json.dump(self.results, file, default=str)
