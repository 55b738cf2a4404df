#pragma once

#include <QDialog>
#include <QString>

#include <vector>

class QDialogButtonBox;
class QTreeWidget;

// A fix Check offers, as Fix All lists it.
struct OfferedFix
{
    int row = -1;       // of the script
    int stepNumber = 0; // as the step list shows it
    QString oldLine;    // the step's snippet now
    QString newLine;    // the fixed step's snippet
    QString evidence;   // why the fixed step's field is the one meant
    bool ticked = true; // a fix is; an accepted change is the user's to tick
};

// "Fix All": every fix offered, each as its evidence with a tick box, ticked to begin with, and
// its old and new line under it; every changed step that may be accepted, unticked. OK applies
// the ticked ones.
class FixAllDialog : public QDialog
{
    Q_OBJECT
public:
    FixAllDialog(QWidget* parent, const std::vector<OfferedFix>& fixes);

    // The script rows of the fixes ticked, in the list's order.
    std::vector<int> tickedRows() const;

    QTreeWidget* FixList() const { return m_FixList; }
    QDialogButtonBox* FixAllButtons() const { return m_FixAllButtons; }

private:
    QTreeWidget* m_FixList;
    QDialogButtonBox* m_FixAllButtons;
    std::vector<int> m_rows;
};
