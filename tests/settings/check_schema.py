#!/usr/bin/env python3
"""Checks settings files against the JSON Schema: every file in DIR must pass, and files made
bad from the first of them must not. Usage: check_schema.py SCHEMA DIR"""
import copy
import json
import pathlib
import sys

import jsonschema


def main(schema_path, directory):
    schema = json.loads(pathlib.Path(schema_path).read_text())
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)
    failures = []
    files = sorted(pathlib.Path(directory).glob("*.json"))
    for path in files:
        for error in validator.iter_errors(json.loads(path.read_text())):
            failures.append(f"{path.name}: {error.json_path}: {error.message}")

    good = json.loads(files[0].read_text())

    def changed(change):
        document = copy.deepcopy(good)
        change(document)
        return document

    bad = {
        "unknown key": changed(lambda d: d["serial"].update(notASetting=True)),
        "wrong type": changed(lambda d: d["conversion"].update(forwardId=1)),
        "not in the list": changed(lambda d: d["serial"].update(baudRate=9601)),
        "above its range": changed(lambda d: d["conversion"].update(idOffset=8)),
        "a fraction": changed(lambda d: d["conversion"].update(serialFrameIntervalMs=2.5)),
        "a fraction in a list": changed(lambda d: d["serial"].update(dataBits=7.5)),
        "raw beyond a byte": changed(lambda d: d["serial"].update(parity={"raw": 256})),
        "identifier without 0x": changed(lambda d: d["can"].update(id="7FF")),
        "rates and timing": changed(
            lambda d: d["can"].update(bitrate={"arbitration": 500000, "data": 500000},
                                      bitTiming={"arbitration": "0x1", "data": "0x2"})),
        "seventeen ranges": changed(lambda d: d["filters"].update(
            ranges=[{"port": "CAN0", "frame": "standard", "first": "0x1", "last": "0x2"}] * 17)),
        "an identifier without its frame type": changed(lambda d: d["can"].pop("frameType")),
        "no version": changed(lambda d: d.pop("version")),
        "other format": changed(lambda d: d.update(format="something-else")),
    }
    for name, document in bad.items():
        if validator.is_valid(document):
            failures.append(f"the schema takes a file with {name}")

    for failure in failures:
        print(failure, file=sys.stderr)
    print(f"{len(files)} written files, {len(bad)} bad ones: {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
