# -*- coding: utf-8 -*-
# Copyright: 2026 The Veltrix Config developers
from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r'''
---
module: settings
short_description: Write a settings file into Veltrix-7A converters
description:
  - Writes a settings file into each Veltrix-7A CAN-to-serial converter on the managed host with
    C(veltrix write), which reads each device first and writes only a device whose settings
    differ, after a backup, then reads it back.
  - A settings file may name any of the settings; what it does not name is left as each device
    has it, so a fleet can change one setting alone. The tool checks the whole file before it
    sends anything to any device.
  - The task reports changed when a device was written. Every device is handled, whatever
    becomes of the others; when any of them fails, the task fails with the tool's reason for
    each and its exit status.
version_added: 1.0.0
author: The Veltrix Config developers (!UNKNOWN)
options:
  src:
    description:
      - A settings file on the controller, as C(veltrix read -o) writes one or naming some
        settings only; copied to the managed host for the task.
      - A relative path is looked up as other file modules do, in the role's or the play's
        C(files/) first.
      - One of I(src) and I(settings) is required.
    type: path
  settings:
    description:
      - The settings as a mapping in the settings file's format, with its C(format) and
        C(version).
      - Hexadecimal values such as C(can.id) are text, so quote them in YAML (C("0x123")); YAML
        would read a bare C(0x123) as the number 291, which the tool refuses.
    type: dict
  backup:
    description:
      - Save what each device held as a settings file before it is written, in
        C($XDG_STATE_HOME/veltrix/backups/) (C(~/.local/state/veltrix/backups/)) of the user the
        task runs as. A device left as it was gets none.
    type: bool
    default: true
  force:
    description:
      - Write each device even when it holds the settings already.
    type: bool
    default: false
extends_documentation_fragment:
  - veltrix.converters.tool
  - action_common_attributes
  - action_common_attributes.flow
attributes:
  check_mode:
    support: full
    details: Reads each device and compares (C(veltrix write --dry-run)); writes nothing.
  diff_mode:
    support: full
    details:
      - For each device that changes (or would), the settings that change, before and after,
        in the settings file's format; the headers name the host, the port and the serial
        number.
  platform:
    platforms: posix
  action:
    support: full
    details: The action plugin copies I(src) from the controller to the managed host.
  async:
    support: none
  bypass_host_loop:
    support: none
seealso:
  - module: veltrix.converters.info
'''

EXAMPLES = r'''
- name: Every converter of the host gets the fleet's settings file
  veltrix.converters.settings:
    src: fleet.json

- name: One setting alone, on two ports, without backups
  veltrix.converters.settings:
    settings:
      format: veltrix-settings
      version: 1
      can:
        bitrate:
          arbitration: 250000
    ports: [COM3, /dev/serial/by-id/usb-FTDI_FT232R_A1B2C3-if00-port0]
    backup: false

- name: Gather the converters' identities and settings
  veltrix.converters.info:

- name: Converters with firmware before 214 send CAN ID 0x123 as a standard frame
  veltrix.converters.settings:
    settings:
      format: veltrix-settings
      version: 1
      can:
        id: "0x123"
        frameType: standard
    # An empty list names no port: where no converter is that old, nothing is done.
    ports: "{{ veltrix_devices | selectattr('device.firmwareVersion', 'lt', 214)
               | map(attribute='port') | list }}"

- name: Simulated devices, and a veltrix program of one's own
  veltrix.converters.settings:
    src: fleet.json
    port_dir: /tmp/ports
    executable: /opt/veltrix/bin/veltrix
'''

RETURN = r'''
devices:
  description: What became of each device, in the order of the ports.
  returned: when the tool got as far as the devices
  type: list
  elements: dict
  contains:
    port:
      description: The port, as the tool names it (C(COM3), or the device path given).
      type: str
      sample: COM3
    serial:
      description: The device's serial number; null when it could not be read.
      type: str
      sample: 24-07-1A-03
    outcome:
      description: What became of the device, in the tool's words.
      type: str
      sample: written and verified
    status:
      description: The device's own exit status of the tool (0 done, 1 would change, 2 or
        more failed; see C(veltrix --help)).
      type: int
      sample: 0
    written:
      description: Whether the device was sent the settings (and so may hold others than
        before).
      type: bool
      sample: true
    changes:
      description: Each setting that changes (or would), with its value before and after, in
        the settings file's units; empty for a device left as it was.
      type: list
      elements: dict
      sample: [{"setting": "can.bitrate.arbitration", "old": 500000, "new": 250000}]
    backup_file:
      description: The backup of what the device held; null when none was saved.
      type: str
      sample: /home/tech/.local/state/veltrix/backups/24-07-1A-03-20250612T143005.123Z.json
rc:
  description: The tool's exit status, the highest of the devices' (see C(veltrix --help)).
  returned: failure
  type: int
  sample: 6
'''

import json
import os

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.veltrix.converters.plugins.module_utils.tool import (
    TOOL_OPTIONS, fail_unless_done, run_veltrix)

# A device's own status when a dry run finds that it would change.
WOULD_CHANGE = 1


def settings_file(module, settings):
    """The mapping as a settings file, for the tool to check and send; gone with the module's
    temporary directory."""
    path = os.path.join(module.tmpdir, 'settings.json')
    with open(path, 'w') as file:
        json.dump(settings, file)
    return path


def device_of(line):
    return dict(
        port=line['port'],
        serial=line.get('device', {}).get('serialNumber'),
        outcome=line['result'],
        status=line['status'],
        written=line.get('written', False),
        changes=line.get('changes', []),
        backup_file=line.get('backup'),
    )


def changes_device(module, line):
    """True when the device was written, or in check mode would be."""
    if not module.check_mode:
        return line.get('written', False)
    return line['status'] == WOULD_CHANGE or (module.params['force'] and 'device' in line)


def diff_of(line):
    device = '%s %s' % (line['port'], line['device']['serialNumber'])
    return dict(
        before=json.dumps(line['before'], indent=2) + '\n',
        after=json.dumps(line['after'], indent=2) + '\n',
        before_header=device,
        after_header=device,
    )


def main():
    module = AnsibleModule(
        argument_spec=dict(
            src=dict(type='path'),
            settings=dict(type='dict'),
            backup=dict(type='bool', default=True),
            force=dict(type='bool', default=False),
            **TOOL_OPTIONS
        ),
        mutually_exclusive=[('src', 'settings')],
        required_one_of=[('src', 'settings')],
        supports_check_mode=True,
    )
    params = module.params
    file = params['src'] or settings_file(module, params['settings'])
    arguments = ['write']
    if module.check_mode:
        arguments.append('--dry-run')
    if not params['backup']:
        arguments.append('--no-backup')
    if params['force']:
        arguments.append('--force')
    if params['ports'] is None:
        arguments.append('--all')
    elif not params['ports']:
        module.exit_json(changed=False, devices=[])
    rc, lines, err = run_veltrix(module, arguments, [file] + (params['ports'] or []))

    result = dict(
        changed=any(changes_device(module, line) for line in lines),
        devices=[device_of(line) for line in lines],
    )
    if module._diff:
        result['diff'] = [diff_of(line) for line in lines if line.get('before') or line.get('after')]
    fail_unless_done(module, rc, lines, err, **result)
    # No rc on success: Ansible takes any rc but 0 for a failure, and a dry run that finds
    # differences ends with 1.
    module.exit_json(**result)


if __name__ == '__main__':
    main()
