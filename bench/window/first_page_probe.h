#pragma once

/// The floor of the program's start-up: the window as it first shows, and nothing more. It
/// builds the window's frame (heading, the eight page tabs, the buttons below) and the
/// first page with its two teaching texts exactly as the program does, but none of the
/// seven pages that are not seen at first, shows it and answers as the program's start-up
/// probe does: one line "shown <peak KB>" once the first frame is drawn. However cheap the
/// hidden pages were made, the program could not start faster than this.
int FirstPageProbe(int argc, char* argv[]);
