#pragma once

#include "core/machine_state.h"
#include "support/fake_services.h"

#include <QList>
#include <QStringList>

class QWidget;

namespace robust {

/// Whether the machine's values are still bounded by the words it was given. While every
/// word that was ever in the memory has at most four characters, RegA, RegB, AluResult
/// and DataBus stay in 0..15: every source of a value (a word, the four input boxes, the
/// bus page's four boxes) gives at most 15, ADD reduces by 16 (15 + 15 - 16 = 14), SUB
/// and the adder pages' Sub show the magnitude (at most 15), rotations keep four bits,
/// and a store writes four characters. The program counter only is never negative then:
/// it has no upper bound, because the fetch goes on after a failed first phase (a jump
/// to 255 in a short memory), and every further cycle counts it up once more. Once a wider word
/// was loaded, a word alone can hold any 32-bit value and repeated additions grow without
/// a bound other than the 32-bit wrap, so only the forms of the values are checked.
struct ValueBounds {
    bool narrowWords = true; ///< no word longer than four characters so far
};

/// The pen colours each signal line may show, by its kind, and the lines that break the
/// rule ("LAdr3 shows #000000"). A line is a Shape at most two pixels thick (LTakt is two
/// while it pulses) on the pages that draw circuits; a line of no known kind is reported
/// too, so that a new line cannot go unchecked.
QStringList LineColourViolations(QWidget* window);

/// Registers, counters and the values the pages show that are outside their bounds.
QStringList ValueViolations(QWidget* window, const core::MachineState& state,
                            const ValueBounds& bounds);

/// The messages from `first` on that the window has no reason to show: help texts must
/// be one of the pages' help messages; errors must be the memory index error, a file that
/// cannot be opened or created, or the conversion message. Anything else (a library's
/// own exception text, "Unbekannter Fehler") means an error the program did not expect.
QStringList MessageViolations(const QList<testing_support::ShownMessage>& messages,
                              qsizetype first);

/// True when an event posted now is handled by the next round of event processing.
bool WindowAnswers();

} // namespace robust
