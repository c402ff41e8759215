#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The langcompare developers
# SPDX-License-Identifier: MIT

"""Validates SARIF files against the SARIF 2.1.0 JSON schema beside this script.

Usage: validate_sarif.py FILE...  Exits 0 when every file is valid, else prints each
error and exits 1.
"""
import json
import os
import sys

import jsonschema

schema_path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "sarif-schema-2.1.0.json")
with open(schema_path, encoding="utf-8") as f:
    schema = json.load(f)
validator_class = jsonschema.validators.validator_for(schema)
validator_class.check_schema(schema)
validator = validator_class(schema)

failed = False
for path in sys.argv[1:]:
    with open(path, encoding="utf-8") as f:
        log = json.load(f)
    for error in validator.iter_errors(log):
        failed = True
        where = "/".join(str(part) for part in error.absolute_path)
        print(f"{path}: {where}: {error.message}")
sys.exit(1 if failed else 0)
