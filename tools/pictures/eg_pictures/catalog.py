"""The list of every generated picture and data file, gathered from the generator modules."""

import collections

Picture = collections.namedtuple("Picture", "path svg purpose module")


import importlib

MODULES = ["characters", "dove", "buttons", "hud", "menus", "lessons", "da_rode", "reader",
           "garden"]


def _modules():
    # Imported here so that a broken generator is reported by the driver with its name.
    return [importlib.import_module(f"eg_pictures.{name}") for name in MODULES]


def pictures():
    """Every generated picture, as Picture records, in a stable order."""
    found = []
    for module in _modules():
        name = module.__name__.split(".")[-1]
        for path, svg, purpose in module.pictures():
            found.append(Picture(path, svg, purpose, name))
    return found


def data_files():
    """Every generated data file, as (asset path, text) pairs."""
    found = []
    for module in _modules():
        if hasattr(module, "data_files"):
            found.extend(module.data_files())
    return found


def review_pictures():
    """Pictures for review only, never packaged, as (file name, SVG text) pairs."""
    from eg_pictures import garden
    return [("garden_preview.png", garden.preview_svg())]
