#!/usr/bin/python3
"""ansible-test on the collection with Debian's packages, without PyPI.

ansible-test runs each sanity test that has requirements in a virtual environment of its own,
which it fills from PyPI once, then keeps under ~/.ansible/test/venv/ by a hash of what it would
install. Here each such environment is made beforehand, at the place ansible-test looks for it,
from Debian's Python with its site packages (pylint, yamllint, voluptuous, Jinja2, PyYAML, ...),
so that ansible-test finds it ready and installs nothing. The tests whose requirements Debian
lacks are skipped (SKIPPED below; the collection's README says why). The unit tests need no such
environment: Debian has pytest and the plugins ansible-test asks for.

Usage: run_ansible_test.py sanity|units COLLECTION WORK
COLLECTION is the collection's folder. ansible-test runs on a copy of it in a temporary folder
outside any git work tree (inside one it would take only the files git knows), so that nothing
is written into the sources; the environments are kept in WORK/home for the next run.
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile

PYTHON = '/usr/bin/python3'
PYTHON_VERSION = '%d.%d' % sys.version_info[:2]

# Tests whose requirements Debian lacks: antsibull-changelog; PowerShell for pslint.
SKIPPED = ['changelog', 'pslint']

# The environments ansible-test asks for, each as (name, whether it is made "minimized").
ENVIRONMENTS = [
    ('ansible-doc', False),
    ('pep8', False),
    ('pylint', False),
    ('runtime-metadata', False),
    ('validate-modules', False),
    ('yamllint', False),
    ('import', False),
    ('import.plugin', True),
]


def environment_path(name, minimize):
    # ansible-test's own reckoning of the place, so that it finds what is made here.
    # pylint: disable=import-outside-toplevel
    from ansible_test._internal.commands.sanity import hash_pip_commands
    from ansible_test._internal.host_configs import NativePythonConfig
    from ansible_test._internal.python_requirements import collect_requirements

    python = NativePythonConfig(version=PYTHON_VERSION, path=PYTHON)
    commands = collect_requirements(python=python, controller=True, virtualenv=False,
                                    command=None, ansible=False, cryptography=False,
                                    coverage=False, minimize=minimize, sanity=name)
    return os.path.join(os.path.expanduser('~/.ansible/test/venv'), 'sanity.' + name,
                        PYTHON_VERSION, hash_pip_commands(commands))


def make_environment(path):
    if os.path.exists(os.path.join(path, 'marker.txt')):
        return
    shutil.rmtree(path, ignore_errors=True)
    subprocess.run([PYTHON, '-m', 'venv', '--system-site-packages', '--without-pip', path],
                   check=True)
    with open(os.path.join(path, 'meta.install.json'), 'w', encoding='utf-8') as meta:
        json.dump([], meta)
    with open(os.path.join(path, 'meta.yaml.json'), 'w', encoding='utf-8') as meta:
        json.dump(True, meta)  # Debian's PyYAML has libyaml
    open(os.path.join(path, 'marker.txt'), 'w', encoding='utf-8').close()


def main():
    command = sys.argv[1]
    source, work = (os.path.abspath(path) for path in sys.argv[2:4])
    os.environ['HOME'] = os.path.join(work, 'home')
    with tempfile.TemporaryDirectory(prefix='veltrix-ansible-test-') as copy:
        collection = os.path.join(copy, 'ansible_collections', 'veltrix', 'converters')
        shutil.copytree(source, collection, ignore=shutil.ignore_patterns('output', '__pycache__'))
        os.chdir(collection)
        arguments = ['ansible-test', command, '--local', '--python-interpreter', PYTHON,
                     '--python', PYTHON_VERSION, '--color', 'no']
        if command == 'sanity':
            for name, minimize in ENVIRONMENTS:
                make_environment(environment_path(name, minimize))
            for test in SKIPPED:
                arguments += ['--skip-test', test]
        status = subprocess.run(arguments, check=False).returncode
    sys.exit(status)


if __name__ == '__main__':
    main()
