#!/usr/bin/env python3
"""Sums up one run of scripts/test.sh over all its stages.

test-summary.py RESULTS_DIR

RESULTS_DIR holds, per stage that ran:
  stages                  one line per stage: "<name> <ok|failed|skipped>"
  <stage>.junit.xml       ctest's JUnit report (a stage that ran ctest)
  <stage>.gtest/*.xml     GoogleTest's reports of that stage's programs
  fuzz.results            one line per fuzz target: "<name> <ok|FAILED>"

A test counts once: each GoogleTest case of a program that wrote its report,
else the ctest test as a whole. A program that failed without a failing case
(a crash, a timeout) counts as one more failure of its own. A stage that
failed before it could test anything (a build) counts as one failure.
"""
import os
import sys
import xml.etree.ElementTree as ET


def gtest_cases(path):
    """(name, passed) of every case that ran in a GoogleTest XML report."""
    try:
        root = ET.parse(path).getroot()
    except (ET.ParseError, OSError):
        return None
    cases = []
    for case in root.iter("testcase"):
        if case.get("result", "completed") == "skipped" or case.find("skipped") is not None:
            continue
        name = f"{case.get('classname')}.{case.get('name')}"
        cases.append((name, case.find("failure") is None))
    return cases


def ctest_results(path):
    """(test name, passed) of every test in ctest's JUnit report."""
    try:
        root = ET.parse(path).getroot()
    except (ET.ParseError, OSError):
        return []
    results = []
    for case in root.iter("testcase"):
        status = case.get("status", "")
        if status in ("notrun", "disabled"):
            results.append((case.get("name"), False))
            continue
        failed = case.find("failure") is not None or status == "fail"
        results.append((case.get("name"), not failed))
    return results


def main(results_dir):
    passed, failures, stages = 0, [], []
    stages_file = os.path.join(results_dir, "stages")
    lines = open(stages_file).read().split("\n") if os.path.exists(stages_file) else []
    for line in filter(None, lines):
        stage, outcome = line.split()
        stages.append(f"{stage} ({outcome})")
        failures_before = len(failures)
        junit = os.path.join(results_dir, f"{stage}.junit.xml")
        fuzz = os.path.join(results_dir, f"{stage}.results")
        if os.path.exists(junit):
            gtest_dir = os.path.join(results_dir, f"{stage}.gtest")
            for test, test_passed in ctest_results(junit):
                cases = gtest_cases(os.path.join(gtest_dir, f"{test}_tests.xml"))
                if cases is None:
                    cases, prefix = [(test, test_passed)], f"{stage}: "
                else:
                    prefix = f"{stage}: {test}: "
                    if not test_passed and all(ok for _, ok in cases):
                        failures.append(f"{stage}: {test} (the program failed: crash or timeout)")
                passed += sum(1 for _, ok in cases if ok)
                failures += [prefix + name for name, ok in cases if not ok]
        elif os.path.exists(fuzz):
            for entry in filter(None, open(fuzz).read().split("\n")):
                name, outcome = entry.split()
                if outcome == "ok":
                    passed += 1
                else:
                    failures.append(f"{stage}: {name}")
        if outcome == "failed" and len(failures) == failures_before:
            failures.append(f"{stage}: the stage failed")
    for failure in failures:
        print(f"FAILED {failure}")
    print(f"stages run: {', '.join(stages) if stages else 'none'}")
    print(f"{passed} passed, {len(failures)} failed")
    return 1 if failures or not stages else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
