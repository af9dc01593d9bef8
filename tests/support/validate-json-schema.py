#!/usr/bin/env python3
"""Validates JSON files against a JSON Schema of draft 2020-12, the schema itself first.

Usage: validate-json-schema.py SCHEMA FILE...
Prints one line per error, "FILE: /json/pointer: message", and exits 1 when there is any.
"""
import json
import sys

import jsonschema


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    with open(sys.argv[1], encoding="utf-8") as file:
        schema = json.load(file)
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)
    status = 0
    for name in sys.argv[2:]:
        with open(name, encoding="utf-8") as file:
            document = json.load(file)
        for error in validator.iter_errors(document):
            pointer = "".join(f"/{part}" for part in error.absolute_path)
            print(f"{name}: {pointer or '/'}: {error.message[:200]}")
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main())
