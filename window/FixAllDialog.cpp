#include "window/FixAllDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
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
    m_FixList->setHeaderLabels({u"Step"_s, u"Old line"_s, u"New line"_s, u"Evidence"_s});
    for (const OfferedFix& fix : fixes) {
        auto* item =
            new QTreeWidgetItem(m_FixList, QStringList{QString::number(fix.stepNumber), fix.oldLine,
                                                       fix.newLine, fix.evidence});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Checked);
        for (int column = 1; column < item->columnCount(); ++column)
            item->setToolTip(column, item->text(column)); // long lines run past the column
        m_rows.push_back(fix.row);
    }
    for (int column = 0; column < m_FixList->columnCount(); ++column)
        m_FixList->resizeColumnToContents(column);
    m_FixAllButtons->setObjectName(u"FixAllButtons"_s);
    m_FixAllButtons->button(QDialogButtonBox::Ok)->setObjectName(u"FixAllOk"_s);
    m_FixAllButtons->button(QDialogButtonBox::Cancel)->setObjectName(u"FixAllCancel"_s);
    connect(m_FixAllButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_FixAllButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* column = new QVBoxLayout(this);
    column->addWidget(intro);
    column->addWidget(m_FixList, 1);
    column->addWidget(m_FixAllButtons);
    resize(860, 300);
}

std::vector<int> FixAllDialog::tickedRows() const
{
    std::vector<int> rows;
    for (int at = 0; at < m_FixList->topLevelItemCount(); ++at) {
        if (m_FixList->topLevelItem(at)->checkState(0) == Qt::Checked)
            rows.push_back(m_rows[std::size_t(at)]);
    }
    return rows;
}
