#pragma once

class QLabel;

/// Maps the font names the forms use (Consolas, Courier, Segoe UI, Arial Narrow,
/// Microsoft Sans Serif, Symbol, MicroSquare) to the free fonts the program installs, so
/// that every text keeps its size and look on every machine. Call once after the
/// application object exists and before any widget is made.
void InstallFontSubstitutions();

/// Gives the window's heading its face (Consolas at 35 pixels) and centres it. The heading
/// is laid out for a narrow monospaced face; the free monospaced faces are wider, so a text
/// that would not fit the label is drawn condensed to keep its place and size.
void FitHeading(QLabel* heading);
