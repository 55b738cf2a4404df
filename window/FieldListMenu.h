#pragma once

#include "forms/myForm.h"

#include <QObject>
#include <QPoint>

#include <functional>
#include <memory>

class QTreeWidget;

// The context menu of the form list. On a field row: "Show in Page", "Copy Set Snippet", "Copy
// Get Snippet"; on a form row: "Show in Page", "Copy Set Snippets", "Copy Get Snippets". The
// copies are the inspector's own texts, worked out when the item is chosen; an item with nothing
// to copy is disabled.
class FieldListMenu : public QObject
{
    Q_OBJECT
public:
    // Lives as long as `list`; `forms` gives the forms of the last discovery.
    FieldListMenu(QTreeWidget& list, std::function<const FormList&()> forms);

signals:
    // "Show in Page" on a form row (no field) or a field row.
    void showInPageChosen(const std::shared_ptr<myForm>& form,
                          const std::shared_ptr<myInput>& field);

private:
    void show(const QPoint& position);

    QTreeWidget& m_list;
    std::function<const FormList&()> m_forms;
};
