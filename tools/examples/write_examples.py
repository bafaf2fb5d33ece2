#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the examples each task's program is checked on, src/content/data/examples/NN/.

Each task gets the example its condition shows, then the edge shapes a program must also
get right: one row, one column, equal values, and the largest matrix the condition
allows (for task 4: a full measurement with equal readings, all readings equal, one
reading). The expected outputs come from the sorting the conditions ask for, written
here independently of the author's solutions; the content tests then check that every
author's solution passes every example.

    python3 tools/examples/write_examples.py
"""
import pathlib
import random

ROOT = pathlib.Path(__file__).resolve().parents[2]
TASKS = ROOT / "src/content/data/tasks"
OUT = ROOT / "src/content/data/examples"

# Matrix tasks: ascending or not, and read row by row or column by column.
MATRIX = {1: (True, "rows"), 2: (True, "columns"), 3: (True, "rows"), 5: (False, "columns"),
          6: (False, "rows"), 7: (False, "rows"), 8: (False, "columns")}


def shown_example(task):
    """The input and output the task's condition shows."""
    lines = (TASKS / f"task_{task:02d}.txt").read_text(encoding="utf-8").splitlines()
    start = lines.index("Пример:")
    middle = lines.index("Изход:", start)
    end = middle + 1
    while end < len(lines) and lines[end].strip() and not lines[end].startswith("//"):
        end += 1
    return "\n".join(lines[start + 1:middle]) + "\n", "\n".join(lines[middle + 1:end]) + "\n"


def matrix_text(rows):
    return "".join(" ".join(str(v) for v in row) + "\n" for row in rows)


def sort_matrix(task, n, m, rows):
    ascending, order = MATRIX[task]
    values = sorted((v for row in rows for v in row), reverse=not ascending)
    out = [[0] * m for _ in range(n)]
    for k, v in enumerate(values):
        if order == "rows":
            out[k // m][k % m] = v
        else:
            out[k % n][k // n] = v
    return out


def matrix_examples(task, rng):
    shapes = [(1, 10, None), (10, 1, None), (3, 4, [10, 55, 55, 99]), (2, 5, [42]), (7, 10, None)]
    examples = []
    for n, m, choices in shapes:
        rows = [[rng.choice(choices) if choices else rng.randint(10, 99) for _ in range(m)] for _ in range(n)]
        examples.append((f"{n} {m}\n" + matrix_text(rows), matrix_text(sort_matrix(task, n, m, rows))))
    return examples


def readings_text(readings):
    return "".join(f"{s} {v}\n" for s, v in readings)


def readings_examples(rng):
    full = [(rng.randint(1, 15), rng.choice([rng.randint(0, 32767), 304, 304, 15870])) for _ in range(29)]
    cases = [full, [(s, 777) for s in (3, 9, 1, 15, 7)], [(4, 32767)], [(1, 0), (2, 32767), (3, 0)]]
    return [(f"{len(r)}\n" + readings_text(r), readings_text(sorted(r, key=lambda sv: sv[1]))) for r in cases]


def main():
    rng = random.Random(20261214)
    for task in range(1, 9):
        folder = OUT / f"{task:02d}"
        folder.mkdir(parents=True, exist_ok=True)
        for old in folder.iterdir():
            old.unlink()
        shown_in, shown_out = shown_example(task)
        if task == 4:
            more = readings_examples(rng)
            (folder / "compare").write_text("ties 2\n", encoding="utf-8")
        else:
            more = matrix_examples(task, rng)
            n, m = map(int, shown_in.split()[:2])
            rows = [list(map(int, line.split())) for line in shown_in.splitlines()[1:]]
            assert matrix_text(sort_matrix(task, n, m, rows)) == shown_out, f"task {task}: the shown output"
        for k, (given, wanted) in enumerate([(shown_in, shown_out)] + more, start=1):
            (folder / f"{k}.in").write_text(given, encoding="utf-8")
            (folder / f"{k}.out").write_text(wanted, encoding="utf-8")


if __name__ == "__main__":
    main()
