#!/usr/bin/env python3
"""A terminal that stops reading never holds the game.

Runs tessaline --terminal on a pseudo-terminal of this script's own and
reads nothing from it for a while, so that the terminal's buffer fills.
Meanwhile the game must go on building frames (the display thread) and its
window thread must go on handing them over (the timing trace shows both).
Once the script reads again, what arrives is the newest screen, not a queue
of every frame: far less than the frames built meanwhile would take. Then
QUIT and the closing prompt end the game with status 0 and the terminal's
modes as before.
  stalled_output_test.py <tessaline>
"""
import fcntl
import os
import pty
import select
import struct
import subprocess
import sys
import tempfile
import termios
import time

STALL_S = 4


def read_for(fd, seconds):
    data = b""
    until = time.monotonic() + seconds
    while time.monotonic() < until:
        ready, _, _ = select.select([fd], [], [], 0.05)
        if ready:
            try:
                data += os.read(fd, 65536)
            except OSError:
                break
    return data


def read_until(fd, text, seconds, data=b""):
    until = time.monotonic() + seconds
    while text not in data:
        if time.monotonic() > until:
            sys.exit("FAIL: timed out waiting for %r; the last bytes: %r" % (text, data[-300:]))
        data += read_for(fd, 0.1)
    return data


def moments(trace, event):
    with open(trace) as lines:
        return [int(line.split()[2]) for line in lines if line.startswith(event + " ")]


def main():
    tessaline = sys.argv[1]
    master, slave = pty.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    modes_before = termios.tcgetattr(slave)
    trace = tempfile.NamedTemporaryFile(delete=False).name
    env = dict(os.environ, TESSALINE_TIMING_TRACE=trace, COLORTERM="truecolor", TERM="xterm-256color")

    def controlling_terminal():
        os.setsid()
        fcntl.ioctl(slave, termios.TIOCSCTTY, 0)

    game = subprocess.Popen([tessaline, "--terminal"], stdin=slave, stdout=slave, stderr=subprocess.DEVNULL,
                            env=env, preexec_fn=controlling_terminal)
    read_until(master, b"Press any key to Continue...", 20)
    os.write(master, b"\r")
    time.sleep(0.3)
    os.write(master, b" ")
    read_until(master, b"\x1b[19;1H", 20)  # the prompt's row
    read_for(master, 1)

    # One whole screen: what a resize costs.
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 26, 80, 0, 0))
    screen_bytes = len(read_for(master, 1))
    print("one whole screen: %d bytes" % screen_bytes)

    # The stall: nothing read, while the clock's frames keep coming and a
    # resize a tenth of a second asks for the whole screen each time: far
    # more than the terminal's buffer holds.
    stall_start_us = time.clock_gettime_ns(time.CLOCK_MONOTONIC) // 1000
    resizes = 0
    while time.clock_gettime_ns(time.CLOCK_MONOTONIC) // 1000 < stall_start_us + STALL_S * 1000000:
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25 + resizes % 2, 80, 0, 0))
        resizes += 1
        time.sleep(0.1)
    stall_end_us = time.clock_gettime_ns(time.CLOCK_MONOTONIC) // 1000
    built = [t for t in moments(trace, "frame_finished") if stall_start_us + 1e6 <= t <= stall_end_us]
    handed = [t for t in moments(trace, "presented_cells") if stall_start_us + 1e6 <= t <= stall_end_us]
    print("in the last %d s of a %d s stall: %d frames built, %d handed to the terminal back end"
          % (STALL_S - 1, STALL_S, len(built), len(handed)))
    if len(built) < 10 * (STALL_S - 1) or len(handed) < 10 * (STALL_S - 1):
        sys.exit("FAIL: the game's threads stalled with the terminal")

    caught_up = read_for(master, 2)
    print("bytes after the stall: %d (%d whole screens were asked for)" % (len(caught_up), resizes))
    # What the terminal's buffer held, then the newest screen: far less
    # than every screen asked for.
    if len(caught_up) > resizes * screen_bytes // 2:
        sys.exit("FAIL: the terminal got a queue of %d bytes" % len(caught_up))

    os.write(master, b"q")
    read_until(master, b"Q", 10)
    os.write(master, b"\r")
    read_until(master, b"continue", 10)
    os.write(master, b"\r")
    try:
        status = game.wait(10)
    except subprocess.TimeoutExpired:
        game.kill()
        sys.exit("FAIL: the game did not end")
    if status != 0:
        sys.exit("FAIL: the game ended with status %d" % status)
    if termios.tcgetattr(slave) != modes_before:
        sys.exit("FAIL: the terminal's modes differ after the game")
    os.unlink(trace)
    print("a stalled terminal: the game went on, the newest screen came after, status 0, modes as before")


main()
