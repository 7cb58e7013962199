# -*- coding: utf-8 -*-
# Copyright: 2026 The Veltrix Config developers
from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r'''
---
module: info
short_description: Gather the ports, identities and settings of Veltrix-7A converters as facts
description:
  - Lists the ports of the managed host that open (C(veltrix ports)) and reads the identity and
    every setting of the device on each (C(veltrix read)), as facts, so that a play can act on a
    serial number or a firmware version.
  - The settings are in the settings file's format, as C(veltrix read -o) writes them.
  - When a device cannot be read, the task fails with the tool's reason for each such device and
    its exit status, once every device has been read.
version_added: 1.0.0
author: The Veltrix Config developers (!UNKNOWN)
extends_documentation_fragment:
  - veltrix.converters.tool
  - action_common_attributes
  - action_common_attributes.facts
attributes:
  check_mode:
    support: full
  diff_mode:
    support: none
  facts:
    support: full
  platform:
    platforms: posix
seealso:
  - module: veltrix.converters.settings
'''

EXAMPLES = r'''
- name: Gather the converters
  veltrix.converters.info:

- name: Only where the converter with serial number 24-07-1A-03 is
  ansible.builtin.debug:
    msg: "24-07-1A-03 is on {{ inventory_hostname }}"
  when: "'24-07-1A-03' in veltrix_devices | map(attribute='device.serialNumber')"

- name: Hosts with a converter whose firmware is older than 214
  ansible.builtin.debug:
    msg: "{{ veltrix_devices | selectattr('device.firmwareVersion', 'lt', 214)
             | map(attribute='port') | join(', ') }} need new firmware"
  when: veltrix_devices | selectattr('device.firmwareVersion', 'lt', 214) | list | length > 0

- name: Keep each converter's settings on the controller, named by serial number
  ansible.builtin.copy:
    content: "{{ item.settings | to_nice_json(indent=2) }}"
    dest: "saved/{{ item.device.serialNumber }}.json"
  loop: "{{ veltrix_devices }}"
  delegate_to: localhost
'''

RETURN = r'''
ansible_facts:
  description: The host's ports and devices.
  returned: success
  type: complex
  contains:
    veltrix_ports:
      description: Every port that opens, as C(veltrix ports --json) lists them.
      returned: success
      type: list
      elements: dict
      contains:
        port:
          description: The COM name.
          type: str
          sample: COM3
        number:
          description: The COM number.
          type: int
          sample: 3
        entry:
          description: The entry the COM number stands for.
          type: str
          sample: /dev/ttyUSB3
        device:
          description: The device behind the entry, links followed.
          type: str
          sample: /dev/ttyUSB3
    veltrix_devices:
      description: Each device read, in the order of the ports, as C(veltrix read --json)
        gives it.
      returned: success
      type: list
      elements: dict
      contains:
        port:
          description: The port.
          type: str
          sample: COM3
        status:
          description: The device's own exit status of the tool (0 when read).
          type: int
          sample: 0
        result:
          description: What became of the device, in the tool's words.
          type: str
          sample: read
        device:
          description: The device's identity.
          type: dict
          sample: {"vendorId": "0x5654", "productType": "0x0700", "model": "Veltrix-7A",
                   "hardwareVersion": 110, "firmwareVersion": 213, "serialNumber": "24-07-1A-03"}
        settings:
          description: Every setting, in the settings file's format (with its C(format),
            C(version) and C(device) sections); a settings file as it is.
          type: dict
          sample: {"format": "veltrix-settings", "version": 1, "device": {},
                   "serial": {"interface": "RS232", "baudRate": 115200, "dataBits": 8,
                              "stopBits": 1, "parity": "none"}}
devices:
  description: Each device, as in I(veltrix_devices), when a device could not be read.
  returned: failure
  type: list
  elements: dict
rc:
  description: The tool's exit status.
  returned: failure
  type: int
  sample: 5
'''

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.veltrix.converters.plugins.module_utils.tool import (
    TOOL_OPTIONS, fail_unless_done, run_veltrix)


def main():
    module = AnsibleModule(argument_spec=dict(**TOOL_OPTIONS), supports_check_mode=True)
    rc, listed, err = run_veltrix(module, ['ports'], [])
    fail_unless_done(module, rc, [], err)
    ports = listed[0]['ports']
    names = module.params['ports']
    if names is None:
        names = [port['port'] for port in ports]
    devices = []
    if names:
        rc, devices, err = run_veltrix(module, ['read'], names)
        fail_unless_done(module, rc, devices, err, devices=devices)
    module.exit_json(changed=False,
                     ansible_facts=dict(veltrix_ports=ports, veltrix_devices=devices))


if __name__ == '__main__':
    main()
