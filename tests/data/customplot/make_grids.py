#!/usr/bin/env python3
# Writes the binary grids the Grd文本化 tests read: id, columns and rows as
# little-endian 16-bit counts, Xmin Xmax Ymin Ymax Vmin Vmax as doubles, then
# the nodes as 32-bit floats from the lower left, row by row.
import struct

BLANK = b"\xee\xff\xff\x7e"


def grid(name, ident, nx, ny, extent, nodes):
    with open(name, "wb") as f:
        f.write(ident + struct.pack("<HH6d", nx, ny, *extent))
        for v in nodes:
            f.write(BLANK if v is None else struct.pack("<f", v))


# 3 x 2 over X 0..2, Y 10..11; node 4 (x 1, y 11) blank.
grid("grid_3x2.grd", b"DSBB", 3, 2, (0, 2, 10, 11, 0.5, 5.5), [0.5, 1.25, 2, 3, None, 5.5])
grid("grid_dsaa.grd", b"DSAA", 3, 2, (0, 2, 10, 11, 0.5, 5.5), [0.5, 1.25, 2, 3, None, 5.5])
grid("grid_dszz.grd", b"DSZZ", 3, 2, (0, 2, 10, 11, 0.5, 5.5), [0.5, 1.25, 2, 3, 4, 5.5])
grid("grid_no_columns.grd", b"DSBB", 0, 2, (0, 2, 10, 11, 0, 0), [1, 2])
# One column and one row: no spacing to divide by.
grid("grid_1x1.grd", b"DSBB", 1, 1, (4, 4, 7, 7, 9, 9), [9])
