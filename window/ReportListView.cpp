/*
 * Sets up a read-only table as a report list. Each ReportColumn gives a header caption, a width
 * and an alignment. The captions go through ShowCellText so they retranslate, and the alignments
 * are kept so that rows added later take them. Rows are selected whole and cannot be edited.
 */
#include "window/ReportListView.h"

#include <QHeaderView>

#include "window/ShownTexts.h"

namespace window {

ReportListView::ReportListView(const char* name, const std::vector<ReportColumn>& columns)
    : QTableWidget(0, static_cast<int>(columns.size())) {
    setObjectName(name);
    for (int index = 0; index < columnCount(); ++index) {
        const ReportColumn& column = columns[static_cast<size_t>(index)];
        alignments_.push_back(column.alignment);
        auto* header = new QTableWidgetItem();
        // The caption goes through ShowCellText, so RetranslateTexts updates it when the language
        // changes.
        ShowCellText(header, column.caption);
        setHorizontalHeaderItem(index, header);
        setColumnWidth(index, column.width);
        horizontalHeaderItem(index)->setTextAlignment(alignments_[static_cast<size_t>(index)]);
    }
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setHighlightSections(false);
    setShowGrid(true);
    setWordWrap(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    QPalette white = palette();
    white.setColor(QPalette::Base, Qt::white);
    setPalette(white);
}

void ReportListView::AddRow(const QStringList& texts) {
    const int row = rowCount();
    insertRow(row);
    // Texts beyond the column count are dropped, and a short list leaves the remaining cells
    // without items.
    for (int column = 0; column < texts.size() && column < columnCount(); ++column) {
        auto* cell = new QTableWidgetItem(texts[column]);
        cell->setTextAlignment(alignments_[static_cast<size_t>(column)]);
        setItem(row, column, cell);
    }
}

QStringList ReportListView::RowTexts(int row) const {
    QStringList texts;
    for (int column = 0; column < columnCount(); ++column) {
        const QTableWidgetItem* cell = item(row, column);
        // A cell without an item reads as an empty string, so the result always has one text per
        // column. This keeps whole-row comparisons such as the filter editor's duplicate check
        // aligned.
        texts << (cell != nullptr ? cell->text() : QString());
    }
    return texts;
}

}  // namespace window
