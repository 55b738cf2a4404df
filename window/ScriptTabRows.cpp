// The Script page's step list drawn from the script document: a row per script row, a long
// script in slices, the selection kept, and the details line for the row selected.
#include "window/ScriptTab.h"

#include "window/DetailsLine.h"
#include "window/StepListEditing.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QPalette>
#include <QTreeWidget>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The columns of a step's row that the details line shows.
constexpr int kFieldColumn = 1;
constexpr int kCheckColumn = 4;

// A step's row, whose Field, Snippet and Check cells show their whole text as their tooltip: a
// narrow column would cut an explanation off. Told when asked, not kept thrice per row.
class StepItem : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    QVariant data(int column, int role) const override
    {
        if (role == Qt::ToolTipRole && (column == 1 || column == 2 || column == 4))
            return text(column);
        return QTreeWidgetItem::data(column, role);
    }
};

} // namespace

void ScriptTab::showRows(std::vector<int> selected)
{
    m_StepList->clear();
    showDetails(nullptr); // clearing the list sets no current row, and so tells nothing
    m_rowsShown = 0;
    m_stepsShown = 0;
    m_selectWhenShown = std::move(selected);
    m_currentWhenShown = -1;
    showMoreRows();
}

void ScriptTab::makeCurrent(int row)
{
    m_currentWhenShown = row;
    if (m_rowsShown == script().rows().size())
        selectShownRows();
}

// A step the host cannot do shows greyed, so the user sees what the script will leave out. The
// rows are made apart from the list and go in together: the list lays itself out again for each
// row added to it, and for each page row's span. A long script goes in in slices, and the window
// answers in between.
void ScriptTab::showMoreRows()
{
    // The list lays all its rows out again after each slice: slices that grow with the rows
    // shown keep that work in step with the script.
    const std::size_t slice = std::max<std::size_t>(4000, m_rowsShown / 2);
    QTreeWidget* list = m_StepList;
    const std::vector<ScriptRow>& rows = script().rows();
    const std::vector<QString>& statuses = m_document.statuses();
    const std::size_t end = std::min(rows.size(), m_rowsShown + slice);
    const QBrush greyed = list->palette().brush(QPalette::Disabled, QPalette::Text);
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(end - m_rowsShown));
    std::vector<QTreeWidgetItem*> pageItems;
    for (std::size_t at = m_rowsShown; at < end; ++at) {
        const QString status = at < statuses.size() ? statuses[at] : QString();
        if (const auto* step = std::get_if<StepRow>(&rows[at])) {
            const QString value =
                step->step && step->step->value ? valueText(*step->step->value) : QString();
            auto* item = new StepItem(QStringList{QString::number(++m_stepsShown), step->field,
                                                  step->snippet(), value, status});
            if (step->step && step->step->value)
                StepListEditing::offerValue(*item, *step->step->value);
            if (!step->step) {
                for (int column = 0; column < item->columnCount(); ++column)
                    item->setForeground(column, greyed);
            }
            items.append(item);
        } else {
            items.append(new QTreeWidgetItem(
                QStringList{u"Page: "_s + std::get<PageRow>(rows[at]).address}));
            pageItems.push_back(items.back());
        }
    }
    list->addTopLevelItems(items);
    for (QTreeWidgetItem* item : pageItems)
        item->setFirstColumnSpanned(true);
    m_rowsShown = end;
    if (end < rows.size()) {
        m_moreRows.start();
        return;
    }
    list->scrollToBottom();
    selectShownRows();
}

void ScriptTab::selectShownRows()
{
    QTreeWidget* list = m_StepList;
    // The rows go into the selection as runs, in one go: a row selected on its own is merged
    // with every range selected before it, which froze the window for half a minute after a
    // paste of 20,000 lines.
    std::vector<int> rows;
    for (int row : m_selectWhenShown) {
        if (row >= 0 && row < list->topLevelItemCount())
            rows.push_back(row);
    }
    if (!rows.empty()) {
        const int current = rows.back(); // the last one asked for, as the user went
        std::sort(rows.begin(), rows.end());
        QItemSelection selection;
        const QAbstractItemModel* model = list->model();
        for (std::size_t first = 0, last = 0; first < rows.size(); first = ++last) {
            while (last + 1 < rows.size() && rows[last + 1] <= rows[last] + 1)
                ++last;
            selection.select(model->index(rows[first], 0), model->index(rows[last], 0));
        }
        list->selectionModel()->select(selection,
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        list->setCurrentItem(list->topLevelItem(current), 0, QItemSelectionModel::NoUpdate);
        list->scrollToItem(list->currentItem());
    }
    if (QTreeWidgetItem* current = list->topLevelItem(m_currentWhenShown)) {
        list->setCurrentItem(current);
        list->scrollToItem(current);
    }
    m_selectWhenShown.clear();
    m_currentWhenShown = -1;
}

std::vector<int> ScriptTab::selectedRows() const
{
    QTreeWidgetItem* current = m_StepList->currentItem();
    std::vector<int> rows;
    for (QTreeWidgetItem* item : m_StepList->selectedItems()) {
        if (item != current)
            rows.push_back(m_StepList->indexOfTopLevelItem(item));
    }
    if (current && current->isSelected())
        rows.push_back(m_StepList->indexOfTopLevelItem(current));
    return rows;
}

// A page row's one text is its address. A step's value is left out: it may stand for a secret.
void ScriptTab::showDetails(const QTreeWidgetItem* row)
{
    QStringList lines;
    if (row && row->isFirstColumnSpanned()) {
        lines << row->text(0);
    } else if (row) {
        if (const QString field = row->text(kFieldColumn); !field.isEmpty())
            lines << u"Field: "_s + field;
        if (const QString check = row->text(kCheckColumn); !check.isEmpty())
            lines << u"Check: "_s + check;
    }
    m_StepDetails->setPlainText(lines.join(u'\n'));
}
