/*
 * Keeps the value given to each of the script's variables and shows them in an editable list.
 * m_values holds the real text, while a secret's cell holds only dots, so a value must be read
 * from the map and not from the list. show() makes the rows, give() and fillIn() set values from
 * the program, and an edit by the user arrives through itemChanged in take(). Code that writes
 * cells itself blocks the list's signals first, or its own writing would come back as an edit.
 */
#include "window/VariableValues.h"

#include "script/Variables.h"
#include "window/ColumnEditing.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

// A secret value is typed into a masked field that starts empty: the cell holds only dots.
class SecretValueDelegate : public QStyledItemDelegate
{
public:
    SecretValueDelegate(const VariableValues& values, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_values(values)
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* field = qobject_cast<QLineEdit*>(editor); field && secretRow(index))
            field->setEchoMode(QLineEdit::Password);
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // The base class would put the cell's dots into the field, and they would then be taken
        // for the typed value.
        if (!secretRow(index))
            QStyledItemDelegate::setEditorData(editor, index);
    }

private:
    bool secretRow(const QModelIndex& index) const
    {
        return m_values.isSecret(index.siblingAtColumn(0).data().toString());
    }

    // A reference, so that an editor opened later goes by the secrets of the latest show().
    const VariableValues& m_values;
};

} // namespace

VariableValues::VariableValues(QTreeWidget& list)
    : QObject(&list)
    , m_list(list)
{
    new ColumnEditing(list, ValueColumn);
    list.setItemDelegateForColumn(ValueColumn, new SecretValueDelegate(*this, &list));
    connect(&list, &QTreeWidget::itemChanged, this, &VariableValues::take);
}

bool VariableValues::isSecret(const QString& variable) const
{
    return ::isSecret(m_secrets, variable);
}

// What a secret value's cell shows: dots for something given, nothing for nothing.
QString VariableValues::shown(const QString& variable, const QString& value) const
{
    return isSecret(variable) && !value.isEmpty() ? u"\u25cf\u25cf\u25cf\u25cf"_s : value;
}

void VariableValues::show(const QStringList& variables, const QSet<QString>& secrets)
{
    // Set before the rows are made, as addRow asks through shown() which values to mask.
    m_secrets = secrets;
    QHash<QString, QString> kept;
    const QSignalBlocker quiet(m_list); // the rows made here are no edits
    m_list.clear();
    for (const QString& variable : variables) {
        // The host hands the web viewer in; the user gives it no value.
        if (isWebViewerRef(variable))
            continue;
        // A variable that is still listed keeps its value and a new one starts empty. One no
        // longer listed is dropped when kept replaces the map, which waits until after the loop
        // because addRow reads m_values.
        kept.insert(variable, m_values.value(variable));
        addRow(variable);
    }
    m_values = std::move(kept);
}

void VariableValues::give(const std::vector<std::pair<QString, QString>>& values)
{
    giveValues(values, true);
}

void VariableValues::fillIn(const std::vector<std::pair<QString, QString>>& values)
{
    giveValues(values, false);
}

void VariableValues::giveValues(const std::vector<std::pair<QString, QString>>& values,
                                bool overTyped)
{
    // The variables shown differ in more than letter case.
    QHash<QString, QString> shownAs;
    // Leads from the folded name to the spelling shown, so a value given for "$EMAIL" reaches the
    // row "$email".
    for (auto shown = m_values.cbegin(); shown != m_values.cend(); ++shown)
        shownAs.insert(shown.key().toCaseFolded(), shown.key());
    for (const auto& [variable, value] : values) {
        const auto shown = m_values.find(shownAs.value(variable.toCaseFolded()));
        // A variable that is not listed is passed over. If one is named twice with two texts,
        // give() ends with the last, while fillIn() keeps the first, since the value is no longer
        // empty by then.
        if (shown != m_values.end() && (overTyped || shown->isEmpty()))
            *shown = value;
    }
    const QSignalBlocker quiet(m_list); // shown, not edited
    for (int at = 0; at < m_list.topLevelItemCount(); ++at) {
        QTreeWidgetItem* row = m_list.topLevelItem(at);
        row->setText(ValueColumn, shown(row->text(0), m_values.value(row->text(0))));
    }
}

void VariableValues::addRow(const QString& variable)
{
    auto* row = new QTreeWidgetItem(
        &m_list, QStringList{variable, shown(variable, m_values.value(variable))});
    row->setFlags(row->flags() | Qt::ItemIsEditable);
}

void VariableValues::take(QTreeWidgetItem* row, int column)
{
    if (column != ValueColumn)
        return;
    const QString variable = row->text(0);
    // For a secret this is the one moment when the cell holds the typed text: it is stored first,
    // then covered with dots.
    const QString value = row->text(ValueColumn);
    m_values.insert(variable, value);
    if (isSecret(variable)) {
        // Unblocked, setText would call take() again, and the four dots would replace the secret
        // in m_values.
        const QSignalBlocker quiet(m_list); // the dots are no edit
        row->setText(ValueColumn, shown(variable, value));
    }
}

void VariableValues::forgetSecrets()
{
    const QSignalBlocker quiet(m_list);
    for (int at = 0; at < m_list.topLevelItemCount(); ++at) {
        QTreeWidgetItem* row = m_list.topLevelItem(at);
        if (isSecret(row->text(0))) {
            // The variable stays in the map with an empty value, so give() and fillIn() can still
            // find it and set it again.
            m_values.insert(row->text(0), QString());
            row->setText(ValueColumn, QString());
        }
    }
}
