#pragma once

#include <QString>

/// The help message of the page at `pageIndex` (0 for "Zahlsysteme" … 7 for "Kodierung
/// von Informationen"); on the processor page it depends on whether a calculator program
/// is loaded. Line breaks inside a message are carriage returns. An index outside 0..7
/// gives the empty text.
QString HelpMessage(int pageIndex, bool calculatorMode);
