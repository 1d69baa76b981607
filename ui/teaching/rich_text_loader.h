#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QTextOption>

class QTextBrowser;
class QTextDocument;

namespace teaching {

/// Tab stops a text asks for, keyed by block tag. Qt's HTML import knows no tab stops,
/// so a text declares them in its head as
///   <meta name="tab-stops-N" content="40 120 300r">
/// (positions in pixels from the left edge of the block's text, a trailing "r" for a
/// right-aligned and "c" for a centred stop) and tags each block that uses set N with the style
/// "-qt-user-state: N".
using TabStopSets = QMap<int, QList<QTextOption::Tab>>;

/// The tab stop sets declared in `html`. Entries that are not numbers are skipped.
TabStopSets ParseTabStops(const QString& html);

/// Gives every block of `document` whose user state names a set in `sets` those tab
/// stops; other blocks keep the document's default stops.
void ApplyTabStops(QTextDocument& document, const TabStopSets& sets);

/// Replaces the row template between "<!-- instruction-row -->" and
/// "<!-- /instruction-row -->" with one copy per machine instruction in opcode order, its
/// fields {code}, {mnemonic} and {description} filled from the program's instruction
/// table (the mnemonic as the instruction list writes it). A text without the template
/// is returned unchanged.
QString ExpandInstructionRows(const QString& html);

/// Loads `html` into `box` and sets it up as a read-only teaching text: tab stops
/// applied, text selectable and copyable by mouse and keyboard but not editable, links
/// inert, and the selection drawn in the active colours even without the focus.
void ShowReadOnlyRichText(QTextBrowser& box, const QString& html);

} // namespace teaching
