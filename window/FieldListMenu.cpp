/*
 * Builds a fresh context menu for the list row under the mouse, from the records tagged on that
 * row. Showing a row in the page is passed on as a signal, while the copy items put snippet text
 * on the clipboard themselves. Whether a copy item is enabled is settled when the menu opens, but
 * its text is made only when it is chosen.
 */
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

// The text is worked out only when the item is chosen: a whole form's snippets can take a while,
// and most menus close without a copy.
void addCopyItem(QMenu& menu, const QString& caption, const QString& name, bool hasText,
                 std::function<QString()> text)
{
    QAction* item = addItem(menu, caption, name);
    item->setEnabled(hasText);
    // The item is also the connection's context, so the stored function goes when the menu deletes
    // its items.
    QObject::connect(item, &QAction::triggered, item,
                     [text = std::move(text)] { QGuiApplication::clipboard()->setText(text()); });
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
    // A field row carries its field in column 0 and its form in column 1; a form row carries its
    // form in column 0. A found field therefore decides which column to read.
    const std::shared_ptr<myForm> form = FormRows::formTag(row, field ? 1 : 0);
    if (!form)
        return;

    auto* menu = new QMenu(&m_list); // closing it deletes it
    menu->setObjectName(QStringLiteral("ListContextMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The handler holds the records by shared pointer, so they outlive a list that is filled again
    // while the menu is open.
    connect(addItem(*menu, QStringLiteral("Show in Page"), QStringLiteral("ShowInPage")),
            &QAction::triggered, this, [this, form, field] { emit showInPageChosen(form, field); });
    // This helper may capture by reference because it runs only within this call. The function it
    // hands on runs later, so that one copies what it needs and asks for the forms anew. The
    // member pointer picks the text: &Snippets::set gives the set snippet.
    const auto fieldCopy = [&](const QString& caption, const QString& name,
                               QString Snippets::*which) {
        addCopyItem(
            *menu, caption, name, hasSnippet(field->type, which),
            [this, form, field, which] { return snippetsFor(*field, *form, m_forms()).*which; });
    };
    const auto formCopy = [&](const QString& caption, const QString& name,
                              QString Snippets::*which) {
        addCopyItem(*menu, caption, name, hasFormSnippets(*form, which),
                    [this, form, which] { return formSnippets(*form, m_forms(), which); });
    };
    if (field) {
        fieldCopy(QStringLiteral("Copy Set Snippet"), QStringLiteral("CopySetSnippet"),
                  &Snippets::set);
        fieldCopy(QStringLiteral("Copy Get Snippet"), QStringLiteral("CopyGetSnippet"),
                  &Snippets::get);
    } else {
        formCopy(QStringLiteral("Copy Set Snippets"), QStringLiteral("CopySetSnippets"),
                 &Snippets::set);
        formCopy(QStringLiteral("Copy Get Snippets"), QStringLiteral("CopyGetSnippets"),
                 &Snippets::get);
    }
    // popup returns at once, which is why the menu lives on the heap. The position is in the
    // viewport's coordinates, not those of the list's frame.
    menu->popup(m_list.viewport()->mapToGlobal(position));
}
