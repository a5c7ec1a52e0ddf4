#!/usr/bin/env python3
"""Generates the game's short sound effects as 16-bit mono WAV files.

Run from the repository root: python3 tools/make_sounds.py
The files are committed; rerun only to change a sound.
"""
import math
import struct
import wave
from pathlib import Path

RATE = 44100
OUT = Path("assets/audio/SE")


def tone(freq, seconds, volume=0.5, decay=6.0, harmonics=(1.0, 0.35, 0.12)):
    samples = []
    for i in range(int(RATE * seconds)):
        t = i / RATE
        envelope = math.exp(-decay * t) * min(1.0, t * 400)  # soft attack, no click
        value = sum(a * math.sin(2 * math.pi * freq * (n + 1) * t) for n, a in enumerate(harmonics))
        samples.append(volume * envelope * value / sum(harmonics))
    return samples


def mix_at(track, clip, start_seconds):
    start = int(start_seconds * RATE)
    if len(track) < start + len(clip):
        track.extend([0.0] * (start + len(clip) - len(track)))
    for i, v in enumerate(clip):
        track[start + i] += v
    return track


def write(name, samples):
    OUT.mkdir(parents=True, exist_ok=True)
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = min(1.0, 0.9 / peak)
    with wave.open(str(OUT / f"{name}.wav"), "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(b"".join(struct.pack("<h", int(s * scale * 32767)) for s in samples))


def levelup():
    # A rising major arpeggio that rings out: C6 E6 G6 C7.
    track = []
    for k, freq in enumerate((1046.5, 1318.5, 1568.0, 2093.0)):
        mix_at(track, tone(freq, 0.6 - k * 0.05, volume=0.45, decay=5.0), k * 0.07)
    return track


def button():
    return tone(880.0, 0.08, volume=0.5, decay=40.0)


def block_break():
    return mix_at(tone(330.0, 0.2, volume=0.5, decay=18.0), tone(495.0, 0.15, volume=0.3, decay=22.0), 0.02)


if __name__ == "__main__":
    write("se_levelup", levelup())
    write("se_button", button())
    write("se_break", block_break())
