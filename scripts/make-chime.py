#!/usr/bin/env python3
"""Synthesises the order-ready board's call chime into assets/wav/chime.wav.

Three bell-like notes, falling then rising (G5, E5, C6), each with two overtones that die away
faster than the note, each note giving way to the next, then gently limited so the whole call sits
near full scale: the board's call must carry over a dining room, louder and longer than the
kitchen's two-tone beep (a sine at 0.7: -6 dBFS RMS; this: about -3 dBFS RMS over its loudest
300 ms).
"""
import math
import struct
import sys
import wave
from pathlib import Path

RATE = 22050
NOTES = [(783.99, 0.00), (659.25, 0.42), (1046.50, 0.84)]  # (Hz, start in s)
LENGTH = 2.2  # s
DECAY = 1.6  # 1/s, the note's own
PEAK = 0.95
DRIVE = 3.5  # the limiter's push: higher is louder and less clean


def sample(t):
    total = 0.0
    for index, (freq, start) in enumerate(NOTES):
        u = t - start
        if u < 0:
            continue
        attack = min(1.0, u / 0.006)
        env = attack * math.exp(-DECAY * u)
        # The note gives way over 60 ms once the next one sounds.
        if index + 1 < len(NOTES):
            over = t - NOTES[index + 1][0]
            if over > 0:
                env *= max(0.0, 1 - over / 0.06)
        total += env * (math.sin(2 * math.pi * freq * u)
                        + 0.35 * math.exp(-4 * u) * math.sin(2 * math.pi * 2 * freq * u)
                        + 0.15 * math.exp(-7 * u) * math.sin(2 * math.pi * 3 * freq * u))
    return total


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "assets/wav/chime.wav")
    count = int(RATE * LENGTH)
    raw = [sample(i / RATE) for i in range(count)]
    # Fade the tail to silence so the file ends without a click.
    tail = int(RATE * 0.25)
    for i in range(tail):
        raw[count - tail + i] *= 1 - i / tail
    top = max(abs(v) for v in raw)
    raw = [math.tanh(DRIVE * v / top) for v in raw]
    scale = PEAK / max(abs(v) for v in raw)
    frames = b"".join(struct.pack("<h", int(round(v * scale * 32767))) for v in raw)
    out.parent.mkdir(parents=True, exist_ok=True)
    with wave.open(str(out), "wb") as file:
        file.setnchannels(1)
        file.setsampwidth(2)
        file.setframerate(RATE)
        file.writeframes(frames)


if __name__ == "__main__":
    main()
