#!/usr/bin/env python3
# tools/make_sounds.py - writes the program's short sounds into data/desktop/audio/ (mono 16-bit PCM WAV).
#
# Usage: make_sounds.py [FOLDER]   (FOLDER: by default data/desktop/audio beside this script)
# Each sound is a few simple waves under an envelope, so the files stay small.
import math
import os
import random
import struct
import sys

RATE = 22050


def tone(seconds, freq_from, freq_to, decay, noise=0.0, volume=0.6, seed=1):
    """Samples of a gliding sine with exponential decay and some noise mixed in."""
    rng = random.Random(seed)
    count = int(seconds * RATE)
    phase = 0.0
    out = []
    for i in range(count):
        t = i / count
        phase += 2 * math.pi * (freq_from + (freq_to - freq_from) * t) / RATE
        attack = min(1.0, i / (0.005 * RATE))
        envelope = attack * math.exp(-decay * t)
        value = (1 - noise) * math.sin(phase) + noise * rng.uniform(-1, 1)
        out.append(int(32767 * volume * envelope * value))
    return out


def loop(seconds, freq, noise, volume=0.5, seed=2):
    """A level sound whose ends meet, for sounds played over and over."""
    rng = random.Random(seed)
    count = int(seconds * RATE)
    cycles = max(1, round(freq * seconds))
    out = []
    for i in range(count):
        value = (1 - noise) * math.sin(2 * math.pi * cycles * i / count) + noise * rng.uniform(-1, 1)
        out.append(int(32767 * volume * value))
    return out


SOUNDS = {
    "pyk": tone(0.05, 1800, 1200, 8),
    "pyk-podw": tone(0.08, 1400, 1000, 6),
    "pyk-pik": tone(0.06, 2400, 2600, 7),
    "bzzt": tone(0.25, 180, 140, 3, noise=0.3),
    "bum1": tone(0.3, 120, 50, 9, noise=0.4, volume=0.8),
    "szuranie": loop(0.5, 60, noise=0.8, volume=0.3),
    "wsys": loop(0.5, 440, noise=0.2, volume=0.3),
    "stress_in": tone(0.4, 300, 700, 2, noise=0.1),
    "stress_out": tone(0.4, 700, 300, 2, noise=0.1),
}


def wave_file(samples):
    data = struct.pack("<%dh" % len(samples), *samples)
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE * 2, 2, 16)
    chunks = b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", 4 + len(chunks)) + b"WAVE" + chunks


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data", "desktop", "audio")
    os.makedirs(folder, exist_ok=True)
    for name, samples in SOUNDS.items():
        with open(os.path.join(folder, name + ".wav"), "wb") as f:
            f.write(wave_file(samples))


if __name__ == "__main__":
    main()
