"""A fleet of simulated hosts on this machine for ansible-playbook: each inventory host is a port
directory of veltrix-sim devices, reached over the local connection, so that a play fans out over
the hosts in forks as it would over gateways. The integration test and the benchmark share it.

    with Fleet(work, veltrix, simulator, {'gateway-1': {3: [], 5: ['--ignore-writes']}}) as fleet:
        fleet.playbook(PLAYBOOK, '--check', '--diff')

Nothing is written outside WORK: Ansible's configuration, temporary files, the devices' backups
(XDG_STATE_HOME) and each run's results (callback_plugins/fleet_results.py) go there.
"""

import json
import os
import subprocess
import time

HERE = os.path.dirname(os.path.abspath(__file__))
COLLECTIONS = os.path.join(os.path.dirname(os.path.dirname(HERE)), 'ansible')
PLAYBOOK = os.path.join(HERE, 'fleet', 'playbook.yml')
SETTINGS_FILE = os.path.join(HERE, 'fleet', 'fleet.json')
PYTHON = '/usr/bin/python3'  # Debian's, which has Ansible; not another one first in PATH


class Fleet:

    def __init__(self, work, veltrix, simulator, hosts, forks=None):
        """HOSTS maps each host's name to its devices: {COM number: veltrix-sim options}."""
        self.work = os.path.abspath(work)
        self.veltrix_program = os.path.abspath(veltrix)
        self.simulator = os.path.abspath(simulator)
        self.hosts = hosts
        self.forks = forks or len(hosts)
        self.processes = []
        self.results_file = os.path.join(self.work, 'results.json')
        self.environment = self._environment()

    def port_dir(self, host):
        return os.path.join(self.work, 'hosts', host)

    def __enter__(self):
        os.makedirs(self.work, exist_ok=True)
        self._write_configuration()
        try:
            self._start_simulators()
        except BaseException:
            self.__exit__()
            raise
        return self

    def __exit__(self, *exception):
        for process in self.processes:
            process.terminate()
        for process in self.processes:
            process.wait()

    def veltrix(self, host, command, *arguments):
        """veltrix --quiet COMMAND --json ARGUMENTS on HOST's ports: its exit status and its JSON
        lines."""
        run = subprocess.run([self.veltrix_program, '--quiet', command, '--json'] + list(arguments),
                             env=dict(self.environment, VELTRIX_PORT_DIR=self.port_dir(host)),
                             stdout=subprocess.PIPE, text=True, check=False)
        return run.returncode, [json.loads(line) for line in run.stdout.splitlines()]

    def settings_at_devices(self):
        """What every device of the fleet holds now, read by veltrix: {(host, port): settings}."""
        held = {}
        for host in self.hosts:
            rc, lines = self.veltrix(host, 'read', '--all')
            if rc != 0:
                raise RuntimeError('veltrix read --all failed on %s: %s' % (host, lines))
            held.update({(host, line['port']): line['settings'] for line in lines})
        return held

    def playbook(self, playbook, *options):
        """ansible-playbook on the fleet: its exit status, its output (the default callback's,
        without colours) and what each task returned on each host, as a list of
        {host, task, status, result}."""
        if os.path.exists(self.results_file):
            os.remove(self.results_file)
        run = subprocess.run([PYTHON, '/usr/bin/ansible-playbook', '-i', self.inventory, playbook]
                             + list(options), env=self.environment, cwd=self.work,
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                             check=False)
        results = []
        if os.path.exists(self.results_file):
            with open(self.results_file, encoding='utf-8') as file:
                results = json.load(file)
        return run.returncode, run.stdout, results

    def _environment(self):
        # No ANSIBLE_* setting of the caller's: the configuration written here is the whole of it.
        environment = {key: value for key, value in os.environ.items()
                       if not key.startswith('ANSIBLE_') and key != 'VELTRIX_PORT_DIR'}
        environment.update(
            ANSIBLE_CONFIG=os.path.join(self.work, 'ansible.cfg'),
            VELTRIX_FLEET_RESULTS=self.results_file,
            XDG_STATE_HOME=os.path.join(self.work, 'state'),
            PYTHONDONTWRITEBYTECODE='1',
            LANGUAGE='C', LC_ALL='C.UTF-8')
        return environment

    def _write_configuration(self):
        self.inventory = os.path.join(self.work, 'inventory.yml')
        inventory = {'all': {
            'vars': {'ansible_connection': 'local', 'ansible_python_interpreter': PYTHON,
                     'veltrix_program': self.veltrix_program},
            'hosts': {host: {'veltrix_port_dir': self.port_dir(host)} for host in self.hosts},
        }}
        with open(self.inventory, 'w', encoding='utf-8') as file:
            json.dump(inventory, file, indent=2)  # JSON is YAML
        with open(self.environment['ANSIBLE_CONFIG'], 'w', encoding='utf-8') as file:
            file.write('\n'.join([
                '[defaults]',
                'forks = %d' % self.forks,
                'collections_path = %s' % COLLECTIONS,
                'callback_plugins = %s' % os.path.join(HERE, 'callback_plugins'),
                'callbacks_enabled = fleet_results',
                'local_tmp = %s' % os.path.join(self.work, 'tmp', 'local'),
                'remote_tmp = %s' % os.path.join(self.work, 'tmp', 'remote'),
                'nocolor = true',
                'retry_files_enabled = false',
                '[diff]',
                # The whole of each device's before and after in the diff, not 3 lines of it.
                'context = 1000',
                '']))

    def _start_simulators(self):
        links = []
        for host, devices in self.hosts.items():
            for com, options in devices.items():
                self.processes.append(subprocess.Popen(
                    [self.simulator, '--quiet', '--port-dir', self.port_dir(host), '--com',
                     str(com)] + list(options)))
                links.append(os.path.join(self.port_dir(host), 'COM%d' % com))
        deadline = time.monotonic() + 10
        while not all(os.path.islink(link) for link in links):
            if time.monotonic() > deadline:
                raise RuntimeError('veltrix-sim did not link every port within 10 s')
            if any(process.poll() is not None for process in self.processes):
                raise RuntimeError('a veltrix-sim ended before it linked its port')
            time.sleep(0.05)
