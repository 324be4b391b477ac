"""The story's table, texts and pictures fit together, and fit the talk window."""

import json
import unittest
from pathlib import Path

CONTENT = Path(__file__).resolve().parents[2] / "content"
LINES_OF_TALK = {"0": 4, "3-1": 4, "4-1": 10, "4-2": 4, "8-1": 2, "9-1": 1, "EA": 5, "EB": 6, "S": 2}
LONGEST_TEXT = {"en": 190, "chs": 95, "jp": 95}


def read(path):
    return json.loads((CONTENT / path).read_text(encoding="utf-8"))


class StoryContentTest(unittest.TestCase):
    rows = read("Datas/Dialogue/Dialogue.json")

    def test_every_line_that_the_talks_ask_for_has_its_texts(self):
        expected = [f"{talk}-{line + 1}" for talk, count in LINES_OF_TALK.items() for line in range(count)]
        self.assertCountEqual([row["DialogId"] for row in self.rows], expected)
        for language, limit in LONGEST_TEXT.items():
            texts = read(f"Localization/{language}/language_{language}.json")
            for row in self.rows:
                with self.subTest(language=language, line=row["DialogId"]):
                    self.assertTrue(texts[row["Speaker"]])
                    self.assertIn(len(texts[row["Content"]]), range(1, limit + 1))

    def test_pictures_exist_and_each_backdrop_is_named_once(self):
        backdrops = ["CG/" + row["CG"] for row in self.rows if row["CG"] != "0"]
        portraits = ["Chara/Large/CharaLarge_" + row["SpeakImage"] for row in self.rows if row["Position"] != "0"]
        # A backdrop that two rows name would lose its cross-fade.
        self.assertCountEqual(backdrops, set(backdrops))
        for picture in backdrops + portraits:
            self.assertTrue((CONTENT / "Imgs" / f"{picture}.picture.json").exists(), picture)

    def test_no_backdrop_after_the_party_is_chosen_shows_a_member(self):
        # Any member may be missing from a party, New Game+ included; only the keeper, met at the top, is drawn.
        for row in self.rows:
            if row["CG"] == "0" or row["DialogId"].startswith("0-"):
                continue
            layers = read(f"Imgs/CG/{row['CG']}.picture.json")["layers"]
            figures = [layer[1]["name"] for layer in layers if layer[0] == "part" and layer[1]["name"].endswith("-afar")]
            with self.subTest(picture=row["CG"]):
                self.assertNotIn("party", [layer[0] for layer in layers])
                self.assertLessEqual(set(figures), {"Orin-afar"})

    def test_the_first_guide_starts_the_turn_timer_only_after_an_action(self):
        # The timer waits for the round's first order: idling before it hands nothing to the enemy.
        after_acting = {"en": "after acting", "chs": "出手后", "jp": "行動後"}
        for language, words in after_acting.items():
            guide = read(f"Localization/{language}/textures/jibencaozuo.picture.json")
            heading, *lines = guide["notes"][1]
            with self.subTest(language=language):
                self.assertIn(words, "".join(lines))


if __name__ == "__main__":
    unittest.main()
