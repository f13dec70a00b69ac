"""Generators of the game's pictures: each module returns (asset path, SVG text) pairs."""
