# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
"""Waiting on a program under test for what it was asked to do, without a fixed sleep."""

import time


def wait_for(probe, seconds, interval=0.1):
    """The first true value probe() gives within seconds (asked at least once), else None."""
    deadline = time.monotonic() + seconds
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() >= deadline:
            return None
        time.sleep(interval)
