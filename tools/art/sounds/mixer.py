"""Sums notes into a finished recording."""

import math
import wave
from array import array
from operator import add, mul

from .synth import RATE

CEILING = 0.89  # Leaves room for the overshoot of the player's resampling.
SILENCE = 0.002  # Relative to the peak.
LOUDNESS_WINDOW = RATE // 8
REVERB_SECONDS = 1.8
COMB_DELAYS = (1117, 1289, 1493, 1693)  # In samples; primes, so that their echoes rarely meet.
DIFFUSER_DELAYS = (401, 163)
STEREO_SPREAD = 46


def _echo(samples, delay, feedback):
    """A feedback comb filter, worked one delay's length at a time."""
    result = samples[:delay]
    for start in range(delay, len(samples), delay):
        result += [s + feedback * e for s, e in zip(samples[start : start + delay], result[-delay:])]
    return result


def _reverb(dry, spread):
    wet = [0] * len(dry)
    for delay in COMB_DELAYS:
        delay += spread
        feedback = 0.001 ** (delay / RATE / REVERB_SECONDS)
        wet[delay:] = map(add, wet[delay:], _echo(dry, delay, feedback))
    for delay in DIFFUSER_DELAYS:
        echoed = _echo(wet, delay, 0.5)
        wet = [late - 0.5 * now for now, late in zip(echoed, [0] * delay + echoed)]
    return wet


class Mixer:
    """One or two channels of samples that grow as notes are added."""

    def __init__(self, channels):
        self._channels = [[] for _ in range(channels)]

    def add(self, samples, seconds, gain, pan=0):
        start = round(seconds * RATE)
        end = start + len(samples)
        for channel, share in zip(self._channels, (gain * (1 - pan), gain * (1 + pan))):
            channel += [0] * (end - len(channel))
            channel[start:end] = [old + share * new for old, new in zip(channel[start:end], samples)]

    def reverberate(self, amount):
        if not amount:
            return
        share = amount / len(COMB_DELAYS)
        for index, channel in enumerate(self._channels):
            channel += [0] * round(REVERB_SECONDS * RATE)
            channel[:] = [dry + share * wet for dry, wet in zip(channel, _reverb(channel, index * STEREO_SPREAD))]

    def close_loop(self, seconds):
        """Folds what still rings after the end onto the beginning, so that the seam cannot be heard."""
        length = round(seconds * RATE)
        for channel in self._channels:
            channel += [0] * (length - len(channel))
            for start in range(length, len(channel), length):
                tail = channel[start : start + length]
                channel[: len(tail)] = map(add, channel, tail)
            del channel[length:]

    def trim(self):
        """Drops the inaudible end."""
        threshold = self._peak() * SILENCE
        while all(abs(channel[-1]) < threshold for channel in self._channels):
            for channel in self._channels:
                channel.pop()

    def write(self, path, loudness):
        """Writes 16-bit samples whose loudest moment has `loudness` dB, or less where that would clip."""
        windows = (
            channel[start : start + LOUDNESS_WINDOW]
            for channel in self._channels
            for start in range(0, len(channel), LOUDNESS_WINDOW // 2)
        )
        loudest = math.sqrt(max(sum(map(mul, window, window)) for window in windows) / LOUDNESS_WINDOW)
        gain = 32767 * min(10 ** (loudness / 20) / loudest, CEILING / self._peak())
        frames = array("h", [round(sample * gain) for frame in zip(*self._channels) for sample in frame])
        with wave.open(str(path), "wb") as file:
            file.setparams((len(self._channels), frames.itemsize, RATE, 0, "NONE", ""))
            file.writeframes(frames)

    def _peak(self):
        return max(max(map(abs, channel)) for channel in self._channels)
