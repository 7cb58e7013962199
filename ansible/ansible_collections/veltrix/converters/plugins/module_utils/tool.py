# -*- coding: utf-8 -*-
# Copyright: 2026 The Veltrix Config developers
# The veltrix program on the managed host, the one place that knows the devices and their
# settings: the modules run it with its arguments as a list, no shell, in the C locale, and read
# its JSON.
from __future__ import absolute_import, division, print_function

__metaclass__ = type

import json

# The options of doc_fragments/tool.py.
TOOL_OPTIONS = dict(
    ports=dict(type='list', elements='str'),
    port_dir=dict(type='path'),
    executable=dict(type='path'),
)

# veltrix's exit statuses that are no failure: done, and differences found (by a dry run).
SUCCESS_STATUSES = (0, 1)


def run_veltrix(module, arguments, operands):
    """veltrix --quiet ARGUMENTS --json -- OPERANDS: its exit status, the JSON values it printed
    (one a line) and what it said on stderr. Operands come after "--", so that none is taken for
    an option."""
    program = module.params['executable'] or module.get_bin_path('veltrix', required=True)
    environment = {'LANGUAGE': 'C', 'LC_ALL': 'C'}
    if module.params['port_dir'] is not None:
        environment['VELTRIX_PORT_DIR'] = module.params['port_dir']
    command = [program, '--quiet'] + arguments + ['--json']
    if operands:
        command += ['--'] + operands
    rc, out, err = module.run_command(command, environ_update=environment)
    try:
        values = [json.loads(line) for line in out.splitlines() if line.strip()]
    except ValueError:
        module.fail_json(msg='veltrix printed something other than JSON', rc=rc, stdout=out,
                         stderr=err)
    return rc, values, err.strip()


def fail_unless_done(module, rc, lines, err, **result):
    """Fails the task when veltrix failed: with the reason of each device that failed, or what
    veltrix said when it stopped before any device (a settings file refused, no port found)."""
    if rc in SUCCESS_STATUSES:
        return
    failures = ['%s: %s' % (line['port'], line['result'])
                for line in lines if line['status'] not in SUCCESS_STATUSES]
    module.fail_json(msg='; '.join(failures) or err or 'veltrix ended with status %d' % rc,
                     rc=rc, stderr=err, **result)
