"""Reads and plays a piece of music.

A piece has a "tempo" in beats a minute, "beats" and "steps" to the bar, one of its "chords" for each bar, and "tracks".
A track's "notes" are bars divided by "|", repeated through its "bars" (first and last, from 1; by default all). A note
is a name ("F#4"), a rest ("-") or a tone of the bar's chord above the track's "octave" (0 is the root, 1 the third,
2 the fifth, 3 the octave and so on). "+" joins notes that sound together, and ":n" holds them for n steps.
"""

import re
from functools import cache
from itertools import cycle

from . import synth

SEMITONES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
ACCIDENTALS = {"": 0, "#": 1, "b": -1}
OFFBEAT_GAIN = 0.8


def note_number(name):
    match = re.fullmatch(r"([A-G])([#b]?)(\d)", name)
    if not match:
        raise ValueError(f'"{name}" is not a note')
    return SEMITONES[match[1]] + ACCIDENTALS[match[2]] + 12 * (int(match[3]) + 1)


def frequency(number):
    return 440 * 2 ** ((number - 69) / 12)


def _chord_tone(chord, octave, index):
    root = note_number(f"{chord.removesuffix('m')}{octave}")
    # Roots from G up drop an octave, which keeps an accompaniment in one register.
    root -= 12 if root % 12 >= SEMITONES["G"] else 0
    return root + (0, 3 if chord.endswith("m") else 4, 7)[index % 3] + 12 * (index // 3)


def read_track(track, chords, steps):
    """Yields each note's first step, its length in steps and its number."""
    first, last = track.get("bars", (1, len(chords)))
    for bar, text in zip(range(first - 1, last), cycle("|".join(track["notes"]).split("|"))):
        step = 0
        for word in text.split():
            names, _, held = word.partition(":")
            held = int(held or 1)
            for name in names.split("+") if names != "-" else ():
                number = _chord_tone(chords[bar], track["octave"], int(name)) if name.isdigit() else note_number(name)
                yield bar * steps + step, held, number
            step += held
        if step != steps:
            raise ValueError(f"bar {bar + 1} of {track['voice']} has {step} steps, not {steps}")


def play(piece, voices, mixer):
    """Adds every note to the mixer and returns the length of the piece in seconds."""
    chords, steps = " ".join(piece["chords"]).split(), piece["steps"]
    steps_per_beat = steps // piece["beats"]
    step_seconds = 60 / piece["tempo"] / steps_per_beat

    @cache
    def samples(voice, number, held):
        return synth.render(synth.Voice(**voices[voice]), frequency(number), held * step_seconds)

    for track in piece["tracks"]:
        for step, held, number in read_track(track, chords, steps):
            gain = track["gain"] * (OFFBEAT_GAIN if step % steps_per_beat else 1)
            mixer.add(samples(track["voice"], number, held), step * step_seconds, gain, track.get("pan", 0))
    return len(chords) * steps * step_seconds
