#pragma once

#include "forms/myForm.h"
#include "window/TabPage.h"

#include <optional>

class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class WebView;
struct FieldIdentity;
struct FieldPosition;

// The Forms & Fields page: the list of the page's forms and their fields, the details of the row
// selected, the snippets that set and read its field, and the list's context menu.
class FormsTab : public TabPage
{
    Q_OBJECT
public:
    FormsTab(QWidget* reference, WebView& web);

    // Discovers the forms of the loaded page and lists them, with the field selected before
    // selected again when the new list holds it; a page without forms may offer a frame instead.
    // Right after `listAhead` on the same document, it shows that list instead.
    bool analyse() override;
    // Discovers and lists the forms while another page of the window needs them, so that the
    // next switch here does not ask the page again. False as for `analyse`.
    [[nodiscard]] bool listAhead();
    QList<QWidget*> switchedControls() const override;

    // Selects the row of the field at `at`, from the last discovery; false when there is none.
    bool selectField(const std::optional<FieldPosition>& at);

    const FormList& forms() const { return m_forms; }
    QTreeWidget* info() const { return m_info; }
    QTreeWidget* List() const { return m_List; }
    QLineEdit* codeSet() const { return m_codeSet; }
    QLabel* Label1() const { return m_Label1; }
    QLineEdit* codeGet() const { return m_codeGet; }

signals:
    // A page whose form lives in a frame: the frame's address, once per document, after the
    // switch that found it has finished.
    void frameFound(const QString& address);
    // "Show in Page" in the list's context menu, on a form row (no field) or a field row.
    void showInPageChosen(const std::shared_ptr<myForm>& form,
                          const std::shared_ptr<myInput>& field);

private:
    // The list's own handlers: a form row opened, and the selection shown in the detail list.
    void expandRow(QTreeWidgetItem* row);
    void showSelection();
    [[nodiscard]] bool discover();
    [[nodiscard]] bool offerFrame();
    std::optional<FieldIdentity> selectedField() const;
    void selectAgain(const std::optional<FieldIdentity>& selected);

    WebView& m_web;
    QTreeWidget* m_info;
    QTreeWidget* m_List;
    QLineEdit* m_codeSet;
    QLabel* m_Label1;
    QLineEdit* m_codeGet;
    FormList m_forms;
    quint64 m_frameOfferedFor = 0;           // the document whose frame was last offered
    std::optional<quint64> m_listedAheadFor; // the document listed ahead, until the next switch
};
