/*
 * Lists the offered fixes as a tree with tick boxes and reports which ones stayed ticked; it
 * changes no script itself. The constructor fills the list and, in step with it, m_rows, so that
 * the top-level item at position n belongs to m_rows[n]. tickedRows later reads the boxes back
 * through that pairing, so sorting or removing items would yield the wrong rows.
 */
#include "window/FixAllDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

FixAllDialog::FixAllDialog(QWidget* parent, const std::vector<OfferedFix>& fixes)
    : QDialog(parent)
    , m_FixList(new QTreeWidget(this))
    , m_FixAllButtons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setObjectName(u"FixAllDialog"_s);
    setWindowTitle(u"Fix All"_s);
    auto* intro =
        new QLabel(u"Tick the fixes to apply. The script is checked again after."_s, this);
    intro->setObjectName(u"FixAllIntro"_s);
    m_FixList->setObjectName(u"FixList"_s);
    m_FixList->setAccessibleName(u"Fixes offered"_s);
    m_FixList->setRootIsDecorated(false);
    m_FixList->setItemsExpandable(false);
    m_FixList->setHeaderLabels({u"Step"_s, u"Fix"_s});
    // Each fix is its evidence with a tick box, and under it the old and the new line whole: a
    // line as long as a call does not share a row with another.
    for (const OfferedFix& fix : fixes) {
        auto* item = new QTreeWidgetItem(
            m_FixList, QStringList{QString::number(fix.stepNumber), fix.evidence});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Setting a state is what makes the box appear; the old and new lines below get none.
        item->setCheckState(0, fix.ticked ? Qt::Checked : Qt::Unchecked);
        new QTreeWidgetItem(item, QStringList{u"old"_s, fix.oldLine});
        new QTreeWidgetItem(item, QStringList{u"new"_s, fix.newLine});
        m_rows.push_back(fix.row);
    }
    // Has to follow the filling: the user cannot open items here, so one left closed would hide
    // its lines.
    m_FixList->expandAll();
    m_FixList->resizeColumnToContents(0);
    m_FixAllButtons->setObjectName(u"FixAllButtons"_s);
    m_FixAllButtons->button(QDialogButtonBox::Ok)->setObjectName(u"FixAllOk"_s);
    m_FixAllButtons->button(QDialogButtonBox::Cancel)->setObjectName(u"FixAllCancel"_s);
    connect(m_FixAllButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_FixAllButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* column = new QVBoxLayout(this);
    column->addWidget(intro);
    column->addWidget(m_FixList, 1);
    column->addWidget(m_FixAllButtons);
    resize(980, 360);
}

// Reads the boxes as they stand, whether the dialog was accepted or cancelled, so the caller
// checks the result first. With m_rows {4, 7, 9} and the second box cleared, it returns {4, 9}.
std::vector<int> FixAllDialog::tickedRows() const
{
    std::vector<int> rows;
    for (int at = 0; at < m_FixList->topLevelItemCount(); ++at) {
        if (m_FixList->topLevelItem(at)->checkState(0) == Qt::Checked)
            rows.push_back(m_rows[std::size_t(at)]);
    }
    return rows;
}
