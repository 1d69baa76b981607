#include "ui/memory_list_view.h"

#include <QListWidget>
#include <QSignalBlocker>

MemoryListView::MemoryListView(core::Memory& memory, QListWidget* list)
    : m_memory(memory), m_list(list) {
    m_memory.SetObserver(this);
    connect(m_list, &QListWidget::currentRowChanged, this, &MemoryListView::UserChangedRow);
    WordsReplaced();
    SelectionChanged(m_memory.Selected());
}

MemoryListView::~MemoryListView() {
    m_memory.SetObserver(nullptr);
}

QString MemoryListView::DisplayText(const std::string& word) {
    // Words are bytes; Latin-1 shows every byte as exactly one character, so a word that
    // is no text at all still appears one-to-one and nothing is lost when it is saved.
    return QString::fromLatin1(word.data(), static_cast<qsizetype>(word.size()));
}

void MemoryListView::WordsReplaced() {
    m_mirroring = true;
    QStringList items;
    items.reserve(m_memory.Size());
    for (const std::string& word : m_memory.Words()) {
        items << DisplayText(word);
    }
    m_list->setUpdatesEnabled(false);
    m_list->clear();
    m_list->addItems(items);
    m_list->setCurrentRow(-1);
    m_list->setUpdatesEnabled(true);
    m_mirroring = false;
}

void MemoryListView::WordChanged(int address) {
    if (QListWidgetItem* item = m_list->item(address)) {
        item->setText(DisplayText(m_memory.Words()[static_cast<size_t>(address)]));
    }
}

void MemoryListView::SelectionChanged(int address) {
    m_mirroring = true;
    m_list->setCurrentRow(address);
    if (address >= 0) {
        m_list->scrollToItem(m_list->item(address));
    } else {
        m_list->clearSelection();
    }
    m_mirroring = false;
}

void MemoryListView::UserChangedRow(int row) {
    if (m_mirroring) {
        return;
    }
    // Rows are always within the list, which holds exactly the memory's words.
    m_memory.Select(row);
}
