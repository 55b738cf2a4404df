#pragma once

#include <QObject>
#include <QString>

#include <vector>

class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class ScriptDocument;
struct StepValue;

// The edits the user makes in the step list, whose rows are the script's rows in order: a step's
// value typed in place, the selected rows deleted (the Delete key) or moved up or down (Ctrl+Up,
// Ctrl+Down). The edits go to the script document, which the list shows.
class StepListEditing : public QObject
{
    Q_OBJECT
public:
    static constexpr int ValueColumn = 3;

    StepListEditing(QTreeWidget& list, ScriptDocument& document);

    // Makes the value cell of a step's row editable, starting from `value` as the user types it.
    static void offerValue(QTreeWidgetItem& row, const StepValue& value);

    // Adds Move Up, Move Down and Delete for the selected rows.
    void addItems(QMenu& menu);
    void deleteSelected();
    void moveSelected(int direction);
    // The selected rows, in order.
    std::vector<int> selectedRows() const;

signals:
    // A typed value was refused, and why; the step is as it was.
    void refused(const QString& reason);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void takeValue(int row, const QString& typed);

    QTreeWidget& m_list;
    ScriptDocument& m_document;
};
