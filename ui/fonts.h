#pragma once

/// Maps the font names the forms use (Consolas, Courier, Segoe UI, Arial Narrow,
/// Microsoft Sans Serif, Symbol, MicroSquare) to the free fonts the program installs, so
/// that every text keeps its size and look on every machine. Call once after the
/// application object exists and before any widget is made.
void InstallFontSubstitutions();
