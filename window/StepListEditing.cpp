#include "window/StepListEditing.h"

#include "script/ScriptDocument.h"
#include "script/ValueEntry.h"
#include "window/ColumnEditing.h"
#include "window/ControlMakers.h"
#include "window/LongTextDelegate.h"

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QTreeWidget>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The value as the user types it, beside the quoted text the cell shows.
constexpr int TypedRole = Qt::UserRole + 1;

// Edits the value as the user thinks of it and hands what was typed on, instead of writing it
// into the cell: the script decides, and the list is drawn again from it.
class ValueDelegate : public LongTextDelegate
{
public:
    ValueDelegate(QObject* parent, std::function<bool()> locked,
                  std::function<void(int, QString)> typed)
        : LongTextDelegate(parent)
        , m_locked(std::move(locked))
        , m_typed(std::move(typed))
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override
    {
        if (m_locked())
            return nullptr;
        return ControlMakers::field(parent); // without the usual length limit, which cuts quietly
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        static_cast<QLineEdit*>(editor)->setText(index.data(TypedRole).toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        const QString typed = static_cast<QLineEdit*>(editor)->text();
        if (typed != index.data(TypedRole).toString())
            m_typed(index.row(), typed);
    }

private:
    std::function<bool()> m_locked;
    std::function<void(int, QString)> m_typed;
};

} // namespace

StepListEditing::StepListEditing(QTreeWidget& list, ScriptDocument& document)
    : QObject(&list)
    , m_list(list)
    , m_document(document)
{
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    new ColumnEditing(list, ValueColumn);
    // The list is drawn again after a change, which must wait until the editor has closed.
    list.setItemDelegateForColumn(ValueColumn,
                                  new ValueDelegate(
                                      this, [this] { return m_document.isLocked(); },
                                      [this](int row, QString typed) {
                                          QMetaObject::invokeMethod(
                                              this, [this, row, typed] { takeValue(row, typed); },
                                              Qt::QueuedConnection);
                                      }));
    list.installEventFilter(this);
}

void StepListEditing::offerValue(QTreeWidgetItem& row, const StepValue& value)
{
    row.setFlags(row.flags() | Qt::ItemIsEditable);
    row.setData(ValueColumn, TypedRole, value.text);
}

void StepListEditing::addItems(QMenu& menu)
{
    const std::vector<int> rows = selectedRows();
    const auto add = [&](const QString& caption, const char* name, bool enabled, auto act,
                         const QKeySequence& keys = {}) {
        QAction* item = menu.addAction(caption);
        item->setObjectName(QLatin1StringView(name));
        item->setShortcut(keys); // shown beside the item; the list takes the keys itself
        item->setEnabled(enabled && !m_document.isLocked());
        connect(item, &QAction::triggered, this, act);
    };
    const int count = m_list.topLevelItemCount();
    add(
        u"Move Up"_s, "MoveStepUp", !rows.empty() && rows.front() > 0, [this] { moveSelected(-1); },
        QKeySequence(Qt::CTRL | Qt::Key_Up));
    add(
        u"Move Down"_s, "MoveStepDown", !rows.empty() && rows.back() < count - 1,
        [this] { moveSelected(+1); }, QKeySequence(Qt::CTRL | Qt::Key_Down));
    add(
        u"Delete"_s, "DeleteSteps", !rows.empty(), [this] { deleteSelected(); },
        QKeySequence(Qt::Key_Delete));
}

void StepListEditing::deleteSelected()
{
    m_document.remove(selectedRows());
}

void StepListEditing::moveSelected(int direction)
{
    m_document.move(selectedRows(), direction);
}

bool StepListEditing::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !m_list.hasFocus())
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Delete) {
        deleteSelected();
        return true;
    }
    // In place of the list's own Ctrl+Up and Ctrl+Down, which move the current row's mark only.
    if (key->modifiers() == Qt::ControlModifier &&
        (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
        moveSelected(key->key() == Qt::Key_Up ? -1 : +1);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// From the selection's ranges: asking each selected item for its place searches the list.
std::vector<int> StepListEditing::selectedRows() const
{
    std::vector<int> rows;
    for (const QItemSelectionRange& range : m_list.selectionModel()->selection()) {
        if (range.parent().isValid())
            continue;
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void StepListEditing::takeValue(int row, const QString& typed)
{
    const auto& rows = m_document.rows();
    if (row < 0 || row >= int(rows.size()) ||
        m_document.isLocked()) // an editor left open as play began
        return;
    const auto* step = std::get_if<StepRow>(&rows[std::size_t(row)]);
    if (!step || !step->step || !step->step->value)
        return;
    auto value = typedValue(step->step->function, typed);
    if (const auto* reason = std::get_if<QString>(&value)) {
        emit refused(*reason);
        return;
    }
    m_document.setValue(row, std::get<StepValue>(std::move(value)));
}
