# SPDX-FileCopyrightText: 2027 Vychisleniya developers
# SPDX-License-Identifier: MIT
"""The tests that failed in any of the runs of tools/stress.sh, each with how often and the
first message it gave. Reads CTest's JUnit files; exits 1 if any test failed.
   python3 tools/lib/stress_summary.py build/stress/run-*.xml"""

import re
import sys
import xml.etree.ElementTree as ET

# Lines that say why: QtTest's FAIL!, the scripts' FAIL:, TAP's "not ok", CMake's errors, and
# the wrapper's and CTest's own words.
REASON = re.compile(r"FAIL|not ok|Error|error:|did not|Timeout|timed out|SKIP|Assertion")


def main(paths):
    failed = {}
    for path in paths:
        for case in ET.parse(path).getroot().iter("testcase"):
            if case.get("status") in ("run", "pass", None) and case.find("failure") is None:
                continue
            output = case.findtext("system-out") or ""
            lines = [line.strip() for line in output.splitlines() if REASON.search(line)]
            if not lines:
                lines = [line.strip() for line in output.splitlines()[-3:]]
            name = case.get("name")
            how = "skipped" if case.find("skipped") is not None or \
                case.get("status") == "notrun" else "failed"
            entry = failed.setdefault(name, {"runs": [], "message": lines[:4], "how": how})
            entry["runs"].append(f"{float(case.get('time', 0)):.0f} s")
    runs = len(paths)
    if not failed:
        print(f"== Stress: no test failed in {runs} runs")
        return 0
    print(f"== Stress: {len(failed)} tests failed or were skipped at least once in {runs} runs")
    for name, entry in sorted(failed.items()):
        # The times show a test stopped by CTest's limit (its output then ends mid-way).
        print(f"{name}: {entry['how']} {len(entry['runs'])} of {runs}, after "
              f"{', '.join(entry['runs'])}")
        for line in entry["message"]:
            print(f"    {line[:200]}")
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
