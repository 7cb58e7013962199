#!/usr/bin/python3
"""A playbook that writes a settings file into every converter of 10 hosts of 4 simulated devices
each (write.yml, the fleet of tests/ansible/fleet.py), in 10 forks, with every device written:
its wall time beside what Ansible itself takes to run a trivial module (ping.yml,
ansible.builtin.ping) on the same hosts, and beside one device's veltrix write. Prints a
FIGURE line for ./benchmark.

Usage: fleet_playbook.py VELTRIX VELTRIX_SIM WORK
"""

import json
import os
import shutil
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', 'tests', 'ansible'))
from fleet import SETTINGS_FILE, Fleet  # noqa: E402 pylint: disable=wrong-import-position

HOSTS = 10
DEVICES = 4
RUNS = 3
ALLOWANCE = 3.0  # seconds above the trivial module's play
PLAYBOOK = os.path.join(HERE, 'write.yml')
TRIVIAL = os.path.join(HERE, 'ping.yml')


def wall(run):
    start = time.monotonic()
    run()
    return time.monotonic() - start


def figure(name, measured, floor, goal, holds):
    print('\t'.join(['FIGURE', name, measured, floor, goal, holds]), flush=True)


def main():
    veltrix, simulator, work = sys.argv[1:4]
    shutil.rmtree(work, ignore_errors=True)
    hosts = {'gateway-%02d' % host: {com: [] for com in range(DEVICES)} for host in range(HOSTS)}
    with Fleet(work, veltrix, simulator, hosts) as fleet:
        # Two settings files taken in turn, so that every run writes every device.
        with open(SETTINGS_FILE, encoding='utf-8') as file:
            fleet_settings = json.load(file)
        held = fleet.settings_at_devices()[('gateway-00', 'COM0')]
        back = dict(fleet_settings, serial={'baudRate': held['serial']['baudRate']},
                    can={'bitrate': {'arbitration': held['can']['bitrate']['arbitration']}})
        files = [SETTINGS_FILE, os.path.join(work, 'back.json')]
        with open(files[1], 'w', encoding='utf-8') as file:
            json.dump(back, file)

        def play(settings):
            rc, output, _ = fleet.playbook(PLAYBOOK, '-e', 'fleet_settings=' + settings)
            if rc != 0:
                raise RuntimeError('the fleet\'s playbook failed:\n' + output)

        def ping():
            rc, output, _ = fleet.playbook(TRIVIAL)
            if rc != 0:
                raise RuntimeError('the trivial play failed:\n' + output)

        def write_one(settings):
            rc, lines = fleet.veltrix('gateway-00', 'write', '--no-backup', '--', settings, 'COM0')
            if rc != 0 or not lines[0]['written']:
                raise RuntimeError('veltrix write failed: %s' % lines)

        trivial, plays, writes = [], [], []
        for run in range(RUNS):
            trivial.append(wall(ping))
            plays.append(wall(lambda: play(files[run % 2])))
            writes.append(wall(lambda: write_one(files[(run + 1) % 2])))
            print('run %d: ping %.2f s, playbook %.2f s, one write %.2f s'
                  % (run + 1, trivial[-1], plays[-1], writes[-1]), file=sys.stderr)

    play_time = statistics.median(plays)
    trivial_time = statistics.median(trivial)
    figure('ansible-playbook writing a settings file, %d hosts x %d devices, %d forks, every '
           'device written, wall, median of %d'
           % (HOSTS, DEVICES, HOSTS, RUNS),
           '%.2f s' % play_time,
           'one device\'s veltrix write: %.2f s; ansible.builtin.ping on the %d hosts: %.2f s'
           % (statistics.median(writes), HOSTS, trivial_time),
           '< %.2f s (ping + %.0f s)' % (trivial_time + ALLOWANCE, ALLOWANCE),
           'yes' if play_time < trivial_time + ALLOWANCE else 'no')


if __name__ == '__main__':
    main()
