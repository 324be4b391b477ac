"""Everything that is the same for all players: the tables, the rules' data, and the game's own fighters."""

import csv
import json
from pathlib import Path

DATA = Path(__file__).resolve().parent / "data"
CONTENT = Path(__file__).resolve().parents[2] / "content"

# The game ships these itself, so their replies are empty.
LOCAL_TABLES = {
    "character": ("Character/Character.json", "CharaID"),
    "monster": ("Monster/Monster.json", "MonsterID"),
    "stage": ("Stage/Stage.json", "StageID"),
    "extraeffect": ("Extraeffect/ExtraEffect.json", "EffectID"),
    "command": ("Command/Command.json", "CommandID"),
}
# Tables whose rows are grouped: the column that names the group, and the one that names the row in it.
GROUPED_TABLES = {
    "map": ("WorldMap", "DistrictID"),
    "uncap": ("Rank", "UncapRank"),
    "postcharaawake": ("PostCharaID", "PostCharaAwakeID"),
}
# Tables whose rows carry uncap stages, and the word that their columns start with.
GEAR_TABLES = {"order": "Order", "cmdcard": "CMDCard"}


def merge(base, patch):
    """`base` with `patch` laid over it: objects merge member by member, null removes, anything else replaces."""
    if not isinstance(patch, dict):
        return patch
    result = dict(base) if isinstance(base, dict) else {}
    for name, value in patch.items():
        if value is None:
            result.pop(name, None)
        else:
            result[name] = merge(result.get(name), value)
    return result


def _read_json(path):
    return json.loads(path.read_text(encoding="utf-8"))


def _read_csv(path):
    with path.open(encoding="utf-8", newline="") as file:
        return list(csv.DictReader(file))


def _read_tables():
    """Each table as the client is sent it. Unless it has a shape of its own, a row is keyed by its first column."""
    sheets = {path.stem: _read_csv(path) for path in sorted((DATA / "tables").glob("*.csv"))}
    levels = sheets.pop("levels")
    tables = {name: {row["Level"]: row[name] for row in levels} for name in levels[0] if name != "Level"}
    for name, (group, key) in GROUPED_TABLES.items():
        for row in sheets.pop(name):
            tables.setdefault(name, {}).setdefault(row[group], {})[row[key]] = row
    for name, word in GEAR_TABLES.items():
        tables[name] = {row[f"{word}ID"]: {word: row} for row in sheets.pop(name)}
        for stage in sheets.pop(f"{name}_uncap"):
            tables[name][stage[f"{word}ID"]].setdefault("Uncap", {})[stage[f"{word}UncapRank"]] = stage
    for name, rows in sheets.items():
        tables[name] = {next(iter(row.values())): row for row in rows}
    return tables


class World:
    """The data files, read once. Ids are texts throughout, as they are in the tables and in stored JSON."""

    def __init__(self, content=CONTENT):
        self.content = content
        self.tables = _read_tables()
        self.local = {
            name: {str(row[key]): row for row in _read_json(content / "Datas" / file)}
            for name, (file, key) in LOCAL_TABLES.items()
        }
        self.districts = _read_json(DATA / "districts.json")
        self.quests = _read_json(DATA / "quests.json")
        self.threads = _read_json(DATA / "threads.json")
        self.store = _read_json(DATA / "store.json")

    def profile(self, names=(), override=None):
        """What a new player starts with: the default profile, then each named one, then the override."""
        known = {path.stem: path for path in (DATA / "profiles").glob("*.json")}
        profile = {}
        for name in ("default", *names):
            if name not in known:
                raise ValueError(f"there is no profile {name!r}; choose from {', '.join(sorted(known))}")
            profile = merge(profile, _read_json(known[name]))
        return merge(profile, override or {})

    def signing_key(self):
        """The key that the game's start scene signs with."""
        scene = _read_json(self.content / "project.json")["scenes"][0]
        for entry in _read_json(self.content / "Scenes" / f"{scene}.scene.json")["children"]:
            if key := entry.get("GameClient", {}).get("m_strEncryptionKey"):
                return key
        raise ValueError("the start scene has no signing key; give one with --signing-key")
