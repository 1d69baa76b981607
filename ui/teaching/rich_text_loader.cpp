#include "ui/teaching/rich_text_loader.h"

#include "core/mnemonic_table.h"

#include <QPalette>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

namespace teaching {

namespace {

const QString kRowBegin = QStringLiteral("<!-- instruction-row -->");
const QString kRowEnd = QStringLiteral("<!-- /instruction-row -->");

QString FromTable(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toHtmlEscaped();
}

} // namespace

TabStopSets ParseTabStops(const QString& html) {
    static const QRegularExpression meta(
        QStringLiteral(R"re(<meta\s+name\s*=\s*"tab-stops-(\d+)"\s+content\s*=\s*"([^"]*)")re"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression stop(QStringLiteral(R"(^(\d+(?:\.\d+)?)([rc]?)$)"));

    TabStopSets sets;
    for (const QRegularExpressionMatch& m : meta.globalMatch(html)) {
        QList<QTextOption::Tab> tabs;
        for (const QString& entry : m.captured(2).split(' ', Qt::SkipEmptyParts)) {
            const QRegularExpressionMatch s = stop.match(entry);
            if (!s.hasMatch()) {
                continue;
            }
            const QString kind = s.captured(2);
            const QTextOption::TabType type = kind == QLatin1String("r")   ? QTextOption::RightTab
                                              : kind == QLatin1String("c") ? QTextOption::CenterTab
                                                                           : QTextOption::LeftTab;
            tabs.append(QTextOption::Tab(s.captured(1).toDouble(), type));
        }
        sets.insert(m.captured(1).toInt(), tabs);
    }
    return sets;
}

void ApplyTabStops(QTextDocument& document, const TabStopSets& sets) {
    if (sets.isEmpty()) {
        return;
    }
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const auto found = sets.constFind(block.userState());
        if (found == sets.constEnd()) {
            continue;
        }
        QTextBlockFormat format;
        format.setTabPositions(*found);
        QTextCursor(block).mergeBlockFormat(format);
    }
}

QString ExpandInstructionRows(const QString& html) {
    const qsizetype begin = html.indexOf(kRowBegin);
    const qsizetype end = begin < 0 ? -1 : html.indexOf(kRowEnd, begin);
    if (end < 0) {
        return html;
    }
    const qsizetype templateStart = begin + kRowBegin.size();
    const QString rowTemplate = html.mid(templateStart, end - templateStart);

    QString rows;
    for (const core::InstructionInfo& info : core::MnemonicTable) {
        QString row = rowTemplate;
        row.replace(QStringLiteral("{code}"), FromTable(info.code));
        row.replace(QStringLiteral("{mnemonic}"), FromTable(info.listMnemonic));
        row.replace(QStringLiteral("{description}"), FromTable(info.description));
        rows += row;
    }
    QString result = html;
    result.replace(begin, end + kRowEnd.size() - begin, rows);
    return result;
}

void ShowReadOnlyRichText(QTextBrowser& box, const QString& html) {
    box.setReadOnly(true);
    box.setOpenLinks(false);
    box.setOpenExternalLinks(false);
    box.setUndoRedoEnabled(false);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    box.setHtml(html);
    ApplyTabStops(*box.document(), ParseTabStops(html));
    box.document()->setModified(false);
    box.moveCursor(QTextCursor::Start);

    // A selection stays visible when the box loses the focus, e.g. to a button.
    QPalette palette = box.palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
        palette.setBrush(QPalette::Inactive, role, palette.brush(QPalette::Active, role));
    }
    box.setPalette(palette);
}

} // namespace teaching
