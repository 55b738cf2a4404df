#pragma once

#include <QList>
#include <QStringList>

class QFont;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QWidget;

// The kinds of control the pages share, made alike everywhere.
namespace ControlMakers {

QFont systemFont();

// A single-selection list of rows; `percents` gives the first columns' shares of its width.
QTreeWidget* list(QWidget* parent, const QStringList& headings, QList<int> percents);

// A one-line text field without a length limit.
QLineEdit* field(QWidget* parent);

QLabel* label(QWidget* parent, const QString& text);

} // namespace ControlMakers
