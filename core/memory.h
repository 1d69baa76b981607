#pragma once

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace core {

/// Raised when an address at or beyond the end of the memory is selected, read or
/// replaced. The message names the bad index and the valid range.
class MemoryIndexError : public std::out_of_range {
public:
    MemoryIndexError(int index, int size);
    int index() const { return m_index; }
    int size() const { return m_size; }

private:
    int m_index;
    int m_size;
};

/// What a word means to the processor, worked out once when the word is written, so that
/// a plain interpreter need not look at its text again on every fetch. Eight bytes, so
/// that finding a word by its address is a single scaled index.
struct DecodedWord {
    int32_t value = 0;  ///< BinToInt of the word
    uint8_t length = 0; ///< characters of the word, at most 32 counted (more weigh 0)
    int8_t opcode = -1; ///< 0..15 when the word is exactly one of the sixteen codes, else −1
};
static_assert(sizeof(DecodedWord) == 8);

/// The decoded form of `word`.
DecodedWord DecodeWord(const std::string& word);

/// Told about every change of the memory, so that a view can mirror it word for word.
/// A memory may have several observers; each is told in the order it was added.
class MemoryObserver {
public:
    virtual ~MemoryObserver() = default;
    /// All words were replaced (loading a program); the selection is already −1.
    virtual void WordsReplaced() = 0;
    /// The word at `address` got new text.
    virtual void WordChanged(int address) = 0;
    /// The selection moved to `address` (−1 for none).
    virtual void SelectionChanged(int address) = 0;
};

/// The model computer's memory: an ordered list of words, address 0 first, with one
/// selection shared by the user and the processor (it acts as the memory address
/// register). The list has no fixed size; only ReplaceAll changes its length.
class Memory {
public:
    Memory() = default;
    explicit Memory(std::vector<std::string> words);
    /// A copy has the same words and selection but no observers: they watch the memory
    /// they were added to, and would otherwise be told about a memory they never see.
    Memory(const Memory& other)
        : m_words(other.m_words), m_decoded(other.m_decoded), m_selected(other.m_selected) {}
    Memory& operator=(const Memory& other);
    ~Memory() = default;

    /// The eleven words the window starts with: the demonstration program (5 + 4) · 2.
    static std::vector<std::string> StartupWords();

    /// Number of words.
    int Size() const { return static_cast<int>(m_words.size()); }
    /// All words in address order.
    const std::vector<std::string>& Words() const { return m_words; }
    /// The decoded words in address order, always in step with Words().
    const std::vector<DecodedWord>& Decoded() const { return m_decoded; }

    /// Selects the word at `address`; −1 selects none. Throws MemoryIndexError for an
    /// address at or beyond the end (or below −1); the selection is then unchanged.
    void Select(int address) {
        if (address != -1) {
            Check(address);
        }
        if (m_selected == address) {
            return;
        }
        m_selected = address;
        if (!m_observers.empty()) {
            NotifySelection(address);
        }
    }
    /// The selected address, −1 for none.
    int Selected() const { return m_selected; }
    /// The selected word, or the empty text when nothing is selected.
    std::string SelectedWord() const;

    /// The word at `address`; throws MemoryIndexError when there is none.
    const std::string& WordAt(int address) const {
        Check(address);
        return m_words[static_cast<size_t>(address)];
    }
    /// Replaces the word at `address`, keeping the number of words; throws
    /// MemoryIndexError when there is none.
    void Replace(int address, std::string word);
    /// Replace(address, the four-character word of the low four bits of `bits`), without
    /// building a text: the store of a program running without a window, inline for the
    /// same reason as Check.
    void ReplaceWithNibble(int address, uint32_t bits) {
        Check(address);
        bits &= 15u;
        // The decoded word first and the text in one go: to the compiler, a character
        // written into a string might change any pointer, which it would then read again.
        m_decoded[static_cast<size_t>(address)] = {static_cast<int32_t>(bits), 4,
                                                   static_cast<int8_t>(bits)};
        std::string& word = m_words[static_cast<size_t>(address)];
        word.resize(4);
        std::memcpy(word.data(), NibbleWords[bits], 4);
        if (!m_observers.empty()) {
            NotifyWordChanged(address);
        }
    }
    /// Replaces every word (loading a program) and clears the selection.
    void ReplaceAll(std::vector<std::string> words);

    /// Adds `observer` to those told about every change; not owned, and it must be
    /// removed before it goes. Adding one that is already there changes nothing.
    void AddObserver(MemoryObserver* observer);
    /// Removes `observer` and leaves the others; removing one that is not there changes
    /// nothing. Safe inside a notification: an observer removed then is not told again.
    void RemoveObserver(MemoryObserver* observer);
    /// Number of observers.
    int ObserverCount() const;

private:
    // The sixteen four-character words, by value.
    static constexpr char NibbleWords[16][5] = {"0000", "0001", "0010", "0011", "0100", "0101",
                                                "0110", "0111", "1000", "1001", "1010", "1011",
                                                "1100", "1101", "1110", "1111"};

    // Inline, with only the throw out of line: the processor checks addresses several
    // times per instruction, and a headless run executes millions per second.
    void Check(int address) const {
        if (address < 0 || address >= Size()) {
            ThrowIndexError(address);
        }
    }
    [[noreturn]] void ThrowIndexError(int address) const;
    void DecodeAll();
    void NotifySelection(int address);
    void NotifyWordChanged(int address);
    template <typename Notify> void NotifyAll(const Notify& notify);

    std::vector<std::string> m_words;
    std::vector<DecodedWord> m_decoded;
    int m_selected = -1;
    /// Removed observers become nullptr while a notification runs, and are erased after it,
    /// so that an observer may remove itself or another one from inside its callback.
    std::vector<MemoryObserver*> m_observers;
    int m_notifying = 0;
};

} // namespace core
