"""What one headless Chromium costs the machine, read from /proc: the CPU time of the browser and
every process under it (renderers, GPU, utilities), and its renderers' resident size. The
browser is the process started with the given profile folder.
"""
import os
import re


def _browser(profile):
    flag = ("--user-data-dir=" + profile).encode()
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            argv = open("/proc/%s/cmdline" % pid, "rb").read().split(b"\0")
        except OSError:
            continue
        if flag in argv and not any(a.startswith(b"--type=") for a in argv):
            return int(pid)
    return None


def _table():
    """(children by parent, CPU seconds by pid) of every process now."""
    ticks = os.sysconf("SC_CLK_TCK")
    children, cpu = {}, {}
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            fields = open("/proc/%s/stat" % pid).read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        children.setdefault(int(fields[1]), []).append(int(pid))
        # utime, stime, and what the process has reaped of its children.
        cpu[int(pid)] = sum(int(f) for f in fields[11:15]) / ticks
    return children, cpu


def _tree(profile):
    root = _browser(profile)
    if root is None:
        return [], {}
    children, cpu = _table()
    pids, todo = [], [root]
    while todo:
        pid = todo.pop()
        pids.append(pid)
        todo.extend(children.get(pid, []))
    return pids, cpu


def cpu_seconds(profile):
    """User + system seconds the browser of this profile and its processes have used so far."""
    pids, cpu = _tree(profile)
    return sum(cpu.get(pid, 0) for pid in pids)


def renderer_resident_mb(profile):
    """The largest resident size among the browser's renderer processes, in MB."""
    pids, _ = _tree(profile)
    largest = 0.0
    for pid in pids:
        try:
            if b"--type=renderer" not in open("/proc/%d/cmdline" % pid, "rb").read():
                continue
            status = open("/proc/%d/status" % pid).read()
        except OSError:
            continue
        largest = max(largest, int(re.search(r"VmRSS:\s+(\d+)", status).group(1)) / 1024)
    return largest
