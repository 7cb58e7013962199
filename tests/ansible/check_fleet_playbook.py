#!/usr/bin/python3
"""The fleet's playbook (fleet/playbook.yml) on three simulated hosts with two devices each, in
three forks, as a fleet's owner runs it: --check --diff first, then for real, then again.

  gateway-1  COM3, COM5 as they left the factory: both differ from the fleet's settings
  gateway-2  COM3 holds the fleet's baud rate already, COM5 all of the fleet's settings
  gateway-3  COM3 as from the factory; COM5 stores no write, so its read-back differs

What each device holds is read with veltrix before and after every run, never taken from the
play's word. Usage: check_fleet_playbook.py VELTRIX VELTRIX_SIM WORK
"""

import copy
import json
import os
import re
import shutil
import sys

from fleet import PLAYBOOK, SETTINGS_FILE, Fleet

HOSTS = {
    'gateway-1': {3: [], 5: []},
    'gateway-2': {3: [], 5: []},
    'gateway-3': {3: [], 5: ['--ignore-writes']},
}
FAILING = ('gateway-3', 'COM5')
SETTINGS_TASK = "Write the fleet's settings"
GATHER_TASK = 'Gather the converters'

with open(SETTINGS_FILE, encoding='utf-8') as settings_file:
    FLEET = json.load(settings_file)
FLEET_SETTINGS = {key: value for key, value in FLEET.items() if key not in ('format', 'version')}


def parts_that_differ(wanted, held):
    """The settings of WANTED that HELD has otherwise: (as held, as wanted), each placed as in
    a settings file."""
    before, after = {}, {}
    for key, value in wanted.items():
        if isinstance(value, dict):
            inner_before, inner_after = parts_that_differ(value, held[key])
            if inner_before:
                before[key], after[key] = inner_before, inner_after
        elif held[key] != value:
            before[key], after[key] = held[key], value
    return before, after


def with_fleet_settings(held):
    merged = copy.deepcopy(held)

    def merge(target, source):
        for key, value in source.items():
            if isinstance(value, dict):
                merge(target[key], value)
            else:
                target[key] = value
    merge(merged, FLEET_SETTINGS)
    return merged


def recap(output):
    """PLAY RECAP's counts per host: {host: {'ok': n, 'changed': n, 'failed': n, ...}}."""
    counts = {}
    for host, numbers in re.findall(r'^(\S+)\s+: (ok=.*?)\s*$', output, re.MULTILINE):
        counts[host] = {name: int(value) for name, value in re.findall(r'(\w+)=(\d+)', numbers)}
    return counts


def printed_diffs(output):
    """Each diff the default callback printed, by its header: {header: (before, after)}, the two
    sides rebuilt from the unified diff (whose context holds every line) and read as JSON."""
    diffs = {}
    lines = output.splitlines()
    for index, line in enumerate(lines):
        if not line.startswith('--- before: '):
            continue
        header = line[len('--- before: '):]
        assert lines[index + 1] == '+++ after: ' + header, lines[index + 1]
        before, after = [], []
        for text in lines[index + 2:]:
            if text.startswith('@@'):
                continue
            if not text or text[0] not in ' -+':
                break
            if text[0] in ' -':
                before.append(text[1:])
            if text[0] in ' +':
                after.append(text[1:])
        diffs[header] = (json.loads('\n'.join(before)), json.loads('\n'.join(after)))
    return diffs


def task_results(results, task):
    return {entry['host']: entry for entry in results if entry['task'] == task}


class Check:
    """Gathers what went wrong, so that one run shows every fault and the output it came with."""

    def __init__(self):
        self.faults = []
        self.outputs = []

    def that(self, condition, fault):
        if not condition:
            self.faults.append(fault)

    def equal(self, found, expected, what):
        if found == expected:
            return
        if isinstance(found, dict) and isinstance(expected, dict):
            # Only the entries that differ: a device's whole settings are long.
            keys = [key for key in set(found) | set(expected)
                    if found.get(key) != expected.get(key)]
            found = {key: found.get(key) for key in keys}
            expected = {key: expected.get(key) for key in keys}
        self.faults.append('%s: expected %r, found %r' % (what, expected, found))

    def run(self, fleet, *options):
        rc, output, results = fleet.playbook(PLAYBOOK, *options)
        self.outputs.append('ansible-playbook %s (exit status %d):\n%s'
                            % (' '.join(options), rc, output))
        return rc, output, results

    def report(self):
        if not self.faults:
            print('the fleet was configured as it should be')
            return 0
        print('\n\n'.join(self.outputs))
        print('FAULTS:\n' + '\n'.join('- ' + fault for fault in self.faults))
        return 1


def main():
    veltrix, simulator, work = sys.argv[1:4]
    shutil.rmtree(work, ignore_errors=True)
    check = Check()
    with Fleet(work, veltrix, simulator, HOSTS) as fleet:
        baud_only = os.path.join(work, 'baud-rate.json')
        with open(baud_only, 'w', encoding='utf-8') as file:
            json.dump(dict(FLEET, can={}, serial=FLEET['serial']), file)
        for port, file in (('COM3', baud_only), ('COM5', SETTINGS_FILE)):
            rc, lines = fleet.veltrix('gateway-2', 'write', '--no-backup', '--', file, port)
            assert rc == 0, lines

        held = fleet.settings_at_devices()
        differing = {device: parts_that_differ(FLEET_SETTINGS, settings)
                     for device, settings in held.items()}
        differing = {device: parts for device, parts in differing.items() if parts[0]}
        check.equal(sorted(differing), sorted(
            [('gateway-1', 'COM3'), ('gateway-1', 'COM5'), ('gateway-2', 'COM3'),
             ('gateway-3', 'COM3'), FAILING]), 'devices that differ before the first run')
        serial = {device: settings['device']['serialNumber'] for device, settings in held.items()}

        # A dry run: every host would change, no device is written, the diff is the settings.
        rc, output, _ = check.run(fleet, '--check', '--diff')
        check.equal(rc, 0, '--check: exit status')
        check.equal({host: (counts['changed'], counts['failed'])
                     for host, counts in recap(output).items()},
                    {host: (1, 0) for host in HOSTS}, '--check: (changed, failed) per host')
        check.equal(fleet.settings_at_devices(), held, '--check: what the devices hold')
        check.equal(printed_diffs(output),
                    {'%s %s %s' % (host, port, serial[(host, port)]): parts
                     for (host, port), parts in differing.items()},
                    '--check --diff: the diffs printed')

        # The real run: each device that differs is written, COM5 of gateway-3 fails that host
        # alone, after its COM3 was written, and the other hosts go on to the next task.
        rc, output, results = check.run(fleet)
        check.equal(rc, 2, 'first run: exit status (a host failed)')
        check.equal({host: (counts['ok'], counts['changed'], counts['failed'])
                     for host, counts in recap(output).items()},
                    {'gateway-1': (2, 1, 0), 'gateway-2': (2, 1, 0), 'gateway-3': (0, 0, 1)},
                    'first run: (ok, changed, failed) per host')
        written = task_results(results, SETTINGS_TASK)
        check.equal(sorted(task_results(results, GATHER_TASK)), ['gateway-1', 'gateway-2'],
                    'first run: the hosts that went on to the next task')
        failure = written['gateway-3']['result']
        check.equal((failure.get('msg'), failure.get('rc')),
                    ('COM5: written, but the read-back differs from byte 198', 6),
                    'first run: why gateway-3 failed')
        devices = {(host, device['port']): device
                   for host, entry in written.items() for device in entry['result']['devices']}
        check.equal(sorted(device for device, result in devices.items() if result['written']),
                    sorted(differing), 'first run: the devices written')
        for device in differing:
            backup = devices[device]['backup_file']
            check.that(backup and os.path.isfile(backup),
                       'first run: no backup of %s %s' % device)
        now = fleet.settings_at_devices()
        check.equal(now, {device: settings if device == FAILING else with_fleet_settings(settings)
                          for device, settings in held.items()},
                    'first run: what the devices hold (the fleet\'s settings and nothing else)')

        # Again: nothing is written but the device that never takes a write.
        rc, output, results = check.run(fleet)
        check.equal(rc, 2, 'second run: exit status (gateway-3 still fails)')
        check.equal({host: counts['changed'] for host, counts in recap(output).items()
                     if host != 'gateway-3'}, {'gateway-1': 0, 'gateway-2': 0},
                    'second run: changed per host')
        check.equal(sorted((host, device['port'])
                           for host, entry in task_results(results, SETTINGS_TASK).items()
                           for device in entry['result']['devices'] if device['written']),
                    [FAILING], 'second run: the devices written')
        check.equal(fleet.settings_at_devices(), now, 'second run: what the devices hold')
    sys.exit(check.report())


if __name__ == '__main__':
    main()
