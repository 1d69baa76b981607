#pragma once

class QWidget;

namespace teaching {

/// Fills the teaching texts of the window: every read-only rich-text box (rtDezimal,
/// rtDual, rtAssembler, rtDual1, rtHoeherePrg, rtDual2, rtKodierung1, rtDual4, rtDual3)
/// found by objectName under `window` gets its stored text, with the instruction list
/// built from the program's own instruction table, and the picture box Image1 gets the
/// switch-circuit picture. A box that is missing is skipped. Call once after all pages
/// are built; the texts never change afterwards.
void FillTeachingTexts(QWidget* window);

} // namespace teaching
