"""The synthesiser's pitch, levels and loops, which nobody hears in a headless run."""

import json
import sys
import tempfile
import unittest
import wave
from array import array
from itertools import pairwise
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))
from art import sounds
from art.sounds.synth import RATE

VOICES = {"sine": {"release": 0.2}}


def piece(notes, **options):
    """One bar of A minor that lasts a second."""
    track = {"voice": "sine", "gain": 1, "octave": 5, "notes": [notes]}
    return {"tempo": 120, "beats": 2, "steps": 2, "chords": ["Am"], "tracks": [track], **options}


class SoundsTest(unittest.TestCase):
    def left_channel(self, sound):
        folder = Path(self.enterContext(tempfile.TemporaryDirectory()))
        (folder / "_voices.json").write_text(json.dumps(VOICES))
        (folder / "x.sound.json").write_text(json.dumps(sound))
        sounds.build(folder / "x.sound.json", folder / "x.wav")
        with wave.open(str(folder / "x.wav")) as file:
            return array("h", file.readframes(file.getnframes()))[:: file.getnchannels()]

    def test_notes_and_chord_tones_are_in_tune(self):
        for notes, hertz in (("A4:2", 440), ("Bb3:2", 233), ("1:2", 523), ("3:2", 880)):
            second = self.left_channel(piece(notes))[:RATE]
            self.assertAlmostEqual(sum(a < 0 <= b for a, b in pairwise(second)), hertz, delta=1, msg=notes)

    def test_a_loop_is_as_long_as_its_bars_and_rings_across_the_seam(self):
        samples = self.left_channel(piece("- C2", loop=True, reverb=0.3))
        self.assertEqual(len(samples), RATE)
        self.assertGreater(max(samples[:500]), max(samples) / 2)
        self.assertLessEqual(abs(samples[0] - samples[-1]), max(abs(b - a) for a, b in pairwise(samples)))

    def test_loudness_gives_way_before_the_sound_clips(self):
        tone = {"voice": "sine", "pitch": 500, "length": 1}
        for loudness, peak in ((-23, 0.1), (0, 0.89)):
            samples = self.left_channel({"loudness": loudness, "layers": [tone]})
            self.assertAlmostEqual(max(samples) / 32767, peak, places=2)

    def test_a_bar_of_the_wrong_length_is_refused(self):
        with self.assertRaisesRegex(ValueError, "bar 1 of sine"):
            self.left_channel(piece("A4:3"))


if __name__ == "__main__":
    unittest.main()
