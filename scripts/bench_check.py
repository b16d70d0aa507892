#!/usr/bin/env python3
"""tarvik-check over 10,000 project files on one core.

Makes 10,000 different 486-byte project records (a typical two-storey house
with varied floor areas and lengths) in a temporary folder, runs
build/tarvik-check once on all of them pinned to one CPU, and prints the
files per second (the median of three runs)."""
import os
import statistics
import struct
import subprocess
import sys
import tempfile
import time

build = sys.argv[1] if len(sys.argv) > 1 else "build"
count = int(os.environ.get("BENCH_CHECK_FILES", "10000"))


def counted(text, capacity):
    b = text.encode("cp932")[:capacity]
    return bytes([len(b)]) + b + b"\0" * (capacity - len(b))


def record(i):
    area2 = 40 + (i % 37) * 0.73
    area1 = 55 + (i % 41) * 0.81
    out = counted("%.2f" % area2, 5) + counted("%.2f" % area1, 5)
    out += counted("0.15", 4) + counted("0.29", 4)
    out += b"".join(counted("00.00", 5) for _ in range(2))           # Edit5, Edit6
    out += b"".join(counted("%.2f" % (15 + (i + k) % 30 * 0.9), 5) for k in range(4))  # Edit7..10
    out += b"".join(counted("00.00", 5) for _ in range(8))           # Edit13..20
    out += counted("1.0", 3) + struct.pack("<i", 0)
    out += b"".join(counted("%.2f" % ((i * 7 + k) % 11 * 0.91), 5) for k in range(24))
    out += b"".join(counted("00.00", 5) for _ in range(24 + 8))
    out += counted("木ずり", 35)
    assert len(out) == 486
    return out


checker = os.path.join(build, "tarvik-check")
with tempfile.TemporaryDirectory() as folder:
    paths = []
    for i in range(count):
        path = os.path.join(folder, "h%05d.TVD" % i)
        with open(path, "wb") as f:
            f.write(record(i))
        paths.append(path)
    rates = []
    for _ in range(3):
        start = time.monotonic()
        result = subprocess.run(["taskset", "-c", "0", checker] + paths, stdout=subprocess.DEVNULL,
                                stderr=subprocess.PIPE, text=True)
        elapsed = time.monotonic() - start
        if result.returncode not in (0, 1):
            sys.exit("tarvik-check failed: " + result.stderr[:500])
        rates.append(count / elapsed)
print("%.0f files/s" % statistics.median(rates))
