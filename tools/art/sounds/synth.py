"""Turns one note into samples."""

import math
import random
from dataclasses import dataclass
from itertools import accumulate

RATE = 32000
TABLE_SIZE = 4096


@dataclass
class Voice:
    """A timbre. Times are in seconds; a decay is the time in which something falls to about a third."""

    harmonics: tuple = (1,)  # The strengths of the fundamental and its overtones.
    noise: float = 0  # When set, the voice is noise around the pitch instead: 0.1 whistles, 1.5 hisses.
    attack: float = 0.003
    decay: float = math.inf
    release: float = 0.05
    glide: float = 1  # The pitch tends towards this multiple of itself.
    glide_time: float = 0.1
    vibrato: float = 0
    vibrato_rate: float = 5.5
    chorus: float = 0  # How far a second copy is out of tune.
    fm: float = 0  # Frequency modulation, which makes the bright strike of strings and bells.
    fm_ratio: float = 1
    fm_decay: float = math.inf


def _tone(voice, times, pitches):
    audible = [(n, gain) for n, gain in enumerate(voice.harmonics, 1) if n * max(pitches[0], pitches[-1]) < RATE / 2]
    table = [sum(gain * math.sin(math.tau * n * i / TABLE_SIZE) for n, gain in audible) for i in range(TABLE_SIZE)]
    cycles = [total / RATE for total in accumulate(pitches)]
    if voice.fm:
        depth, ratio = voice.fm / math.tau, voice.fm_ratio * math.tau
        cycles = [c + depth * math.exp(-t / voice.fm_decay) * math.sin(ratio * c) for c, t in zip(cycles, times)]
    samples = [table[int(c * TABLE_SIZE) % TABLE_SIZE] for c in cycles]
    if voice.chorus:
        detuned = (1 + voice.chorus) * TABLE_SIZE
        samples = [s + 0.6 * table[int(c * detuned) % TABLE_SIZE] for s, c in zip(samples, cycles)]
    return samples


def _noise(voice, pitches):
    """White noise through a state-variable band-pass filter that follows the pitch."""
    source, samples = random.Random(pitches[0]), []
    band_state = low_state = 0
    for pitch in pitches:
        tuning = math.tan(math.pi * min(pitch / RATE, 0.45))
        band = (band_state + tuning * (source.uniform(-1, 1) - low_state)) / (1 + tuning * (tuning + voice.noise))
        band_state, low_state = 2 * band - band_state, low_state + 2 * tuning * band
        samples.append(band)
    return samples


def render(voice, hertz, length):
    """The samples of a note that is held for `length` and then released, with a peak of 1."""
    end = length + voice.release
    times = [i / RATE for i in range(round(end * RATE))]
    pitches = [hertz] * len(times)
    if voice.glide != 1:
        pitches = [hertz * voice.glide ** (1 - math.exp(-t / voice.glide_time)) for t in times]
    if voice.vibrato:
        speed = math.tau * voice.vibrato_rate
        pitches = [p * (1 + voice.vibrato * min(1, 3 * t) * math.sin(speed * t)) for p, t in zip(pitches, times)]
    wave = _noise(voice, pitches) if voice.noise else _tone(voice, times, pitches)
    samples = [
        s * min(1, t / voice.attack) * math.exp(-t / voice.decay) * min(1, (end - t) / voice.release) ** 2
        for s, t in zip(wave, times)
    ]
    peak = max(map(abs, samples))
    return [s / peak for s in samples]
