"""Generators that turn the short descriptions in the content folder into pictures, sounds and models.

Each generator offers `build(source_path, *target_paths)` and raises an exception when its source is bad.
"""
