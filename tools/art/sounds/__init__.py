"""Makes a WAV file from a sound's description.

An effect lists "layers": voices that start `at` a time. Music has "tracks" (see `score`). Either may name the voices
of the "_voices.json" beside it, and may set "reverb" (0 to 1), "loudness" (dB below full scale) and "loop".
"""

import json
from pathlib import Path

from . import score, synth
from .mixer import Mixer

# Music is a bed under the effects. Both are measured over their loudest moment.
MUSIC_LOUDNESS = -17
EFFECT_LOUDNESS = -15


def build(source_path, target_path):
    source = Path(source_path)
    sound = json.loads(source.read_text(encoding="utf-8"))
    voices = json.loads(source.with_name("_voices.json").read_text(encoding="utf-8"))
    is_music = "tracks" in sound
    mixer = Mixer(channels=2 if is_music else 1)
    loop_seconds = None
    if is_music:
        seconds = score.play(sound, voices, mixer)
        loop_seconds = seconds if sound.get("loop") else None
    else:
        for layer in sound["layers"]:
            _add_layer(mixer, voices, **layer)
    mixer.reverberate(sound.get("reverb", 0))
    if loop_seconds:
        mixer.close_loop(loop_seconds)
    else:
        mixer.trim()
    mixer.write(target_path, sound.get("loudness", MUSIC_LOUDNESS if is_music else EFFECT_LOUDNESS))


def _add_layer(mixer, voices, voice, pitch, length, at=0, gain=1, **changes):
    """`pitch` is in hertz or a note's name; `changes` override fields of the voice."""
    hertz = score.frequency(score.note_number(pitch)) if isinstance(pitch, str) else pitch
    mixer.add(synth.render(synth.Voice(**{**voices[voice], **changes}), hertz, length), at, gain)
