#include "window/FieldListMenu.h"

#include "forms/FormRows.h"
#include "forms/FormSnippets.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QTreeWidget>

namespace {

QAction* addItem(QMenu& menu, const QString& caption, const QString& name)
{
    QAction* item = menu.addAction(caption);
    item->setObjectName(name);
    return item;
}

void addCopyItem(QMenu& menu, const QString& caption, const QString& name, const QString& text)
{
    QAction* item = addItem(menu, caption, name);
    item->setEnabled(!text.isEmpty());
    QObject::connect(item, &QAction::triggered, item,
                     [text] { QGuiApplication::clipboard()->setText(text); });
}

} // namespace

FieldListMenu::FieldListMenu(QTreeWidget& list, std::function<const FormList&()> forms)
    : QObject(&list)
    , m_list(list)
    , m_forms(std::move(forms))
{
    list.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&list, &QWidget::customContextMenuRequested, this, &FieldListMenu::show);
}

void FieldListMenu::show(const QPoint& position)
{
    const QTreeWidgetItem* row = m_list.itemAt(position);
    const std::shared_ptr<myInput> field = FormRows::fieldTag(row, 0);
    const std::shared_ptr<myForm> form = FormRows::formTag(row, field ? 1 : 0);
    if (!form)
        return;

    auto* menu = new QMenu(&m_list); // closing it deletes it
    menu->setObjectName(QStringLiteral("ListContextMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    connect(addItem(*menu, QStringLiteral("Show in Page"), QStringLiteral("ShowInPage")),
            &QAction::triggered, this, [this, form, field] { emit showInPageChosen(form, field); });
    if (field) {
        const Snippets snippets = snippetsFor(*field, *form, m_forms());
        addCopyItem(*menu, QStringLiteral("Copy Set Snippet"), QStringLiteral("CopySetSnippet"),
                    snippets.set);
        addCopyItem(*menu, QStringLiteral("Copy Get Snippet"), QStringLiteral("CopyGetSnippet"),
                    snippets.get);
    } else {
        addCopyItem(*menu, QStringLiteral("Copy Set Snippets"), QStringLiteral("CopySetSnippets"),
                    formSnippets(*form, m_forms(), &Snippets::set));
        addCopyItem(*menu, QStringLiteral("Copy Get Snippets"), QStringLiteral("CopyGetSnippets"),
                    formSnippets(*form, m_forms(), &Snippets::get));
    }
    menu->popup(m_list.viewport()->mapToGlobal(position));
}
