#!/usr/bin/env python3
"""Validates the JSON document on standard input against one definition of
docs/ecr-xch.schema.json: validate_json.py SCHEMA DEFINITION. Prints each
violation with its path and exits 1 when there is any."""
import json
import sys

import jsonschema


def main():
    schema_path, definition = sys.argv[1], sys.argv[2]
    with open(schema_path, encoding="utf-8") as f:
        schema = json.load(f)
    jsonschema.Draft202012Validator.check_schema(schema)
    if definition not in schema["$defs"]:
        sys.exit(f"no definition {definition!r} in {schema_path}")
    pointed = {k: v for k, v in schema.items() if k != "oneOf"}
    pointed["$ref"] = "#/$defs/" + definition
    document = json.load(sys.stdin)
    errors = list(jsonschema.Draft202012Validator(pointed).iter_errors(document))
    for error in errors:
        print(f"{error.json_path}: {error.message}")
    sys.exit(1 if errors else 0)


if __name__ == "__main__":
    main()
