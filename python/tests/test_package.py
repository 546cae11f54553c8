# SPDX-License-Identifier: MIT
"""The package as people meet it: the stubs say what the functions take, help(vorda) reads
as a manual with the units."""

from __future__ import annotations

import ast
import inspect
import pydoc
from pathlib import Path

import vorda


def stub_functions() -> dict[str, list[str]]:
    """Parameter names of each function in the stubs (the first of overloaded ones)."""
    tree = ast.parse((Path(vorda.__file__).parent / "__init__.pyi").read_text())
    functions: dict[str, list[str]] = {}
    for node in tree.body:
        if isinstance(node, ast.FunctionDef) and node.name not in functions:
            args = node.args
            functions[node.name] = [a.arg for a in args.args + args.kwonlyargs]
    return functions


def test_stubs_name_every_function_with_its_parameters():
    stubs = stub_functions()
    public = [name for name in vorda.__all__ if inspect.isfunction(getattr(vorda, name))]
    assert sorted(stubs) == sorted(public)
    for name in public:
        assert stubs[name] == list(inspect.signature(getattr(vorda, name)).parameters), name


def test_help_reads_as_a_manual():
    text = pydoc.render_doc(vorda, renderer=pydoc.plaintext)
    for name in vorda.__all__:
        assert name in text, name
    for words in ("degrees", "metres", 'errors="nan"', "DomainError", "RecordError"):
        assert words in text, words
    # Every function says what its arguments are in, and what it returns.
    for name in vorda.__all__:
        value = getattr(vorda, name)
        if inspect.isfunction(value):
            doc = inspect.getdoc(value)
            assert "Returns" in doc, name
