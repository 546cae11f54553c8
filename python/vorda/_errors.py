# SPDX-License-Identifier: MIT
"""The exceptions of vorda."""

from __future__ import annotations

from typing import Any


class DomainError(ValueError):
    """An element outside a call's domain, with ``errors="raise"``.

    The message names the reason, the element's index in the broadcast arrays and its
    values; ``index`` is that index as a tuple (``()`` for a call on scalars). It survives
    pickling and copying with its fields, so that a process pool raises it in the caller.
    """

    def __init__(self, message: str, index: tuple[int, ...]) -> None:
        super().__init__(message)
        self.index = index

    def __reduce__(self) -> tuple[Any, ...]:
        return (type(self), (str(self), self.index), self.__dict__)


class RecordError(ValueError):
    """A record file that vorda's converter would stop at.

    ``condition`` is the message number the converter ends its run with: 64 input
    conversion error, 24 end-of-file during read (a position record without its text
    line), 22 input record too long, 39 error during read, 30 open failure (a conversion
    onto its own input); None for a latitude that the projection refuses (NaN or
    infinite), where the converter ends with "run-time error M6201: MATH".
    ``line`` is the 1-based line of the file (None when no line is concerned). It survives
    pickling and copying with its fields.
    """

    def __init__(self, message: str, condition: int | None, line: int | None) -> None:
        super().__init__(message)
        self.condition = condition
        self.line = line

    def __reduce__(self) -> tuple[Any, ...]:
        return (type(self), (str(self), self.condition, self.line), self.__dict__)
