#!/usr/bin/python3
"""A power-supply tree whose battery capacity cannot be read until released, as a battery driver stuck in the kernel.

Usage: stalling_power_supply.py MOUNTPOINT RELEASE_FILE [fuse options]

The tree holds one battery, BAT0, with no uevent (so its attributes are read file by file): type, status and present
answer at once; a read of capacity waits until RELEASE_FILE exists and then gives 57. A process reading it waits in
the kernel for this file system's answer, where no signal reaches it. Each started read is noted by a line "stalled"
in RELEASE_FILE.reads.
"""

import errno
import os
import stat
import sys
import time

import fuse

fuse.fuse_python_api = (0, 2)

FILES = {
    "type": b"Battery\n",
    "status": b"Discharging\n",
    "present": b"1\n",
    "capacity": b"57\n",
}
STALLING = "capacity"


class Stat(fuse.Stat):
    def __init__(self, mode, size, links):
        super().__init__()
        self.st_mode = mode
        self.st_nlink = links
        self.st_size = size
        self.st_uid = 0
        self.st_gid = 0
        now = int(time.time())
        self.st_atime = self.st_mtime = self.st_ctime = now


class StallingSupply(fuse.Fuse):
    release_path = ""

    def getattr(self, path):
        if path in ("/", "/BAT0"):
            return Stat(stat.S_IFDIR | 0o755, 0, 2)
        name = path[len("/BAT0/"):] if path.startswith("/BAT0/") else None
        if name in FILES:
            return Stat(stat.S_IFREG | 0o444, 4096, 1)
        return -errno.ENOENT

    def readdir(self, path, offset):
        names = ["BAT0"] if path == "/" else list(FILES) if path == "/BAT0" else []
        for name in [".", ".."] + names:
            yield fuse.Direntry(name)

    def open(self, path, flags):
        if path[len("/BAT0/"):] not in FILES:
            return -errno.ENOENT
        if flags & (os.O_WRONLY | os.O_RDWR):
            return -errno.EACCES
        return 0

    def read(self, path, size, offset):
        name = path[len("/BAT0/"):]
        if name == STALLING:
            with open(self.release_path + ".reads", "a") as reads:
                reads.write("stalled\n")
            while not os.path.exists(self.release_path):
                time.sleep(0.05)
        return FILES[name][offset:offset + size]


def main():
    server = StallingSupply(usage=__doc__)
    server.release_path = os.path.abspath(sys.argv.pop(2))
    server.multithreaded = True
    server.parse(["-f", "-o", "direct_io"] + sys.argv[1:], errex=1)
    server.main()


if __name__ == "__main__":
    main()
