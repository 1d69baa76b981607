#include "core/memory.h"

#include "core/nibble.h"

#include <algorithm>
#include <utility>

namespace core {

namespace {

std::string IndexMessage(int index, int size) {
    if (size == 0) {
        return "Speicheradresse " + std::to_string(index) +
               " außerhalb des gültigen Bereichs: der Speicher ist leer";
    }
    return "Speicheradresse " + std::to_string(index) + " außerhalb des gültigen Bereichs 0.." +
           std::to_string(size - 1);
}

} // namespace

MemoryIndexError::MemoryIndexError(int index, int size)
    : std::out_of_range(IndexMessage(index, size)), m_index(index), m_size(size) {}

namespace {

// The opcode of a word that is exactly four of '0' and '1', else −1; as OpcodeOf answers,
// without searching the table, because every store of a running program decodes a word.
int8_t OpcodeOfWord(const std::string& word) {
    if (word.size() != 4) {
        return -1;
    }
    int opcode = 0;
    for (const char c : word) {
        if (c != '0' && c != '1') {
            return -1;
        }
        opcode = opcode * 2 + (c - '0');
    }
    return static_cast<int8_t>(opcode);
}

} // namespace

DecodedWord DecodeWord(const std::string& word) {
    DecodedWord decoded;
    decoded.value = BinToInt(word);
    // Beyond 32 characters only the count "32 or more" matters: a longer low word shifts
    // the high word out of a joined address entirely.
    decoded.length = static_cast<uint8_t>(std::min<size_t>(word.size(), 32));
    decoded.opcode = OpcodeOfWord(word);
    return decoded;
}

Memory::Memory(std::vector<std::string> words) : m_words(std::move(words)) {
    DecodeAll();
}

void Memory::DecodeAll() {
    m_decoded.clear();
    m_decoded.reserve(m_words.size());
    for (const std::string& word : m_words) {
        m_decoded.push_back(DecodeWord(word));
    }
}

Memory& Memory::operator=(const Memory& other) {
    // The observers stay with this memory and are told about its new content.
    if (this != &other) {
        ReplaceAll(other.m_words);
        if (other.m_selected != -1) {
            Select(other.m_selected);
        }
    }
    return *this;
}

void Memory::AddObserver(MemoryObserver* observer) {
    if (observer == nullptr ||
        std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end()) {
        return;
    }
    m_observers.push_back(observer);
}

void Memory::RemoveObserver(MemoryObserver* observer) {
    const auto found = std::find(m_observers.begin(), m_observers.end(), observer);
    if (found == m_observers.end() || observer == nullptr) {
        return;
    }
    if (m_notifying > 0) {
        *found = nullptr;
    } else {
        m_observers.erase(found);
    }
}

int Memory::ObserverCount() const {
    return static_cast<int>(
        std::count_if(m_observers.begin(), m_observers.end(),
                      [](const MemoryObserver* observer) { return observer != nullptr; }));
}

template <typename Notify> void Memory::NotifyAll(const Notify& notify) {
    // Counted, and tidied up however the notification ends: an observer's exception must
    // not leave the list with holes that later notifications would skip forever.
    struct Round {
        Memory& memory;
        explicit Round(Memory& m) : memory(m) { ++memory.m_notifying; }
        ~Round() {
            if (--memory.m_notifying == 0) {
                std::erase(memory.m_observers, nullptr);
            }
        }
        Round(const Round&) = delete;
        Round& operator=(const Round&) = delete;
    } round(*this);
    // By index: an observer added during the round is appended and told as well.
    for (size_t i = 0; i < m_observers.size(); ++i) {
        if (MemoryObserver* observer = m_observers[i]) {
            notify(*observer);
        }
    }
}

void Memory::NotifyWordChanged(int address) {
    NotifyAll([address](MemoryObserver& observer) { observer.WordChanged(address); });
}

void Memory::NotifySelection(int address) {
    NotifyAll([address](MemoryObserver& observer) { observer.SelectionChanged(address); });
}

std::vector<std::string> Memory::StartupWords() {
    return {"0101", "0100", "1000", "0101", "0101", "0011", "1000", "0011", "0010", "0000", ""};
}

void Memory::ThrowIndexError(int address) const {
    throw MemoryIndexError(address, Size());
}

std::string Memory::SelectedWord() const {
    return m_selected < 0 ? std::string() : m_words[static_cast<size_t>(m_selected)];
}

void Memory::Replace(int address, std::string word) {
    Check(address);
    m_decoded[static_cast<size_t>(address)] = DecodeWord(word);
    m_words[static_cast<size_t>(address)] = std::move(word);
    NotifyWordChanged(address);
}

void Memory::ReplaceAll(std::vector<std::string> words) {
    m_words = std::move(words);
    DecodeAll();
    m_selected = -1;
    NotifyAll([](MemoryObserver& observer) { observer.WordsReplaced(); });
}

} // namespace core
