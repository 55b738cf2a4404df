#include "window/FormsTab.h"

#include "engine/WebView.h"
#include "forms/FieldIdentity.h"
#include "forms/FormDiscovery.h"
#include "forms/FormRows.h"
#include "forms/InspectorRows.h"
#include "forms/SnippetRules.h"
#include "inventory/FrameOffer.h"
#include "window/ControlMakers.h"
#include "window/FieldLabelTips.h"
#include "window/FieldListMenu.h"
#include "window/FreedMemory.h"
#include "window/PageQuestion.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QWebEnginePage>

#include <utility>

namespace {

QTreeWidgetItem* fieldRow(QTreeWidget& list, int form, int element)
{
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        QTreeWidgetItem* formRow = list.topLevelItem(i);
        const std::shared_ptr<myForm> record = FormRows::formTag(formRow, 0);
        if (!record || record->index != form)
            continue;
        formRow->setExpanded(true);
        for (int j = 0; j < formRow->childCount(); ++j) {
            const std::shared_ptr<myInput> field = FormRows::fieldTag(formRow->child(j), 0);
            if (field && field->index == element)
                return formRow->child(j);
        }
    }
    return nullptr;
}

// A field without a snippet leaves its snippet line empty, without cue text; the tooltip says why.
// A form has no snippets of its own to explain.
void showSnippet(QLineEdit& line, const QString& snippet, bool ofField)
{
    line.setPalette(QPalette()); // as the window's, no longer greyed
    line.setText(snippet);
    line.setToolTip(ofField && snippet.isEmpty() ? NoSnippetReason.toString() : QString());
}

// The snippet of a field that the new list does not hold stays for the user to copy, greyed and
// saying so; an empty line keeps saying why it is empty.
void showFromEarlierList(QLineEdit& line)
{
    if (line.text().isEmpty())
        return;
    QPalette greyed = line.palette();
    greyed.setColor(QPalette::Text, greyed.color(QPalette::Disabled, QPalette::Text));
    line.setPalette(greyed);
    line.setToolTip(QStringLiteral("From a field that is not in the list now"));
}

} // namespace

FormsTab::FormsTab(QWidget* reference, WebView& web)
    : TabPage(reference)
    , m_web(web)
    , m_info(place(
          ControlMakers::list(this, {QStringLiteral("Field Name"), QStringLiteral("Detail")}, {}),
          "info"))
    , m_List(place(ControlMakers::list(this,
                                       {QStringLiteral("Form Name"), QStringLiteral("Index"),
                                        QStringLiteral("Type")},
                                       {40, 20, 40}),
                   "List"))
    , m_codeSet(place(ControlMakers::field(this), "codeSet"))
    , m_Label1(place(ControlMakers::label(this, QStringLiteral("Please replace $WebviewerRef with "
                                                               "the name of your webviewer and "
                                                               "$Value with some value.")),
                     "Label1"))
    , m_codeGet(place(ControlMakers::field(this), "codeGet"))
{
    m_List->setRootIsDecorated(true);
    for (QWidget* switched : switchedControls())
        switched->setVisible(false);

    m_List->setAccessibleName(QStringLiteral("Forms and fields"));
    m_info->setAccessibleName(QStringLiteral("Details"));
    m_codeSet->setAccessibleName(QStringLiteral("Snippet that sets the field"));
    m_codeGet->setAccessibleName(QStringLiteral("Snippet that reads the field"));

    connect(m_List, &QTreeWidget::itemExpanded, this, &FormsTab::expandRow);
    // Collapsing a form row drops its field rows; expanding builds them again from the record.
    connect(m_List, &QTreeWidget::itemCollapsed, this,
            [](QTreeWidgetItem* row) { qDeleteAll(row->takeChildren()); });
    connect(m_List, &QTreeWidget::itemSelectionChanged, this, &FormsTab::showSelection);
    auto* listMenu = new FieldListMenu(*m_List, [this]() -> const FormList& { return m_forms; });
    connect(listMenu, &FieldListMenu::showInPageChosen, this, &FormsTab::showInPageChosen);
    new FieldLabelTips(*m_List, m_web);
}

QList<QWidget*> FormsTab::switchedControls() const
{
    return {m_List, m_info, m_codeGet, m_codeSet};
}

bool FormsTab::analyse()
{
    // Listed ahead for this document: the page is not asked twice for what it just answered.
    // Only a new document is seen this way, so the list stands for one switch, the one the user
    // makes right after.
    const bool listedAhead =
        std::exchange(m_listedAheadFor, std::nullopt) == m_web.documentNumber();
    if (!listedAhead && !discover())
        return false;
    return !m_forms.empty() || offerFrame();
}

bool FormsTab::listAhead()
{
    const quint64 document = m_web.documentNumber(); // a document begun meanwhile is not this one
    if (!discover())
        return false;
    m_listedAheadFor = document;
    return true;
}

bool FormsTab::discover()
{
    const std::optional<FieldIdentity> selected = selectedField();
    // The old rows and records go before the page is asked, so that the new ones reuse their
    // memory: on a page of many fields, fresh pages from the system cost more than the records.
    // The details and snippets shown stay until the new list says what becomes of them.
    {
        const QSignalBlocker quiet(m_List);
        m_List->clear();
    }
    m_forms.clear();
    std::optional<FormList> found = askPage(*this, m_web, [this] { return discoverForms(m_web); });
    if (!found)
        return false;
    m_forms = std::move(*found);

    for (const std::shared_ptr<myForm>& form : m_forms) {
        QTreeWidgetItem* row = FormRows::formRow(form);
        m_List->addTopLevelItem(row);
        row->setExpanded(true); // builds its field rows at once
    }
    returnFreedMemory(); // what the previous rows and records held and the new ones did not reuse
    selectAgain(selected);
    return true;
}

std::optional<FieldIdentity> FormsTab::selectedField() const
{
    const QList<QTreeWidgetItem*> selected = m_List->selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    const std::shared_ptr<myInput> field = FormRows::fieldTag(selected.constFirst(), 0);
    const std::shared_ptr<myForm> owner = FormRows::formTag(selected.constFirst(), 1);
    if (!field || !owner)
        return std::nullopt;
    return identityOf(*field, *owner);
}

// The field selected before the list was filled again is selected again, with its new record's
// details and snippets; when the new list does not hold it, what it showed is marked as old.
void FormsTab::selectAgain(const std::optional<FieldIdentity>& selected)
{
    if (selected && selectField(findField(m_forms, *selected)))
        return;
    m_info->clear();
    if (selected) {
        showFromEarlierList(*m_codeSet);
        showFromEarlierList(*m_codeGet);
    }
}

// A page whose form lives in a frame shows no forms of its own: offer to load the frame, once per
// document so that switching pages does not ask again. The question comes after the page switch
// has finished and outside any wait for the page, never in the middle of either.
bool FormsTab::offerFrame()
{
    if (m_frameOfferedFor == m_web.documentNumber())
        return true;
    m_frameOfferedFor = m_web.documentNumber();
    const std::optional<QString> frame =
        askPage(*this, m_web, [this] { return loadableFrameAddress(m_web, m_web.page()->url()); });
    if (!frame)
        return false;
    if (!frame->isEmpty())
        m_web.post(this, [this, address = *frame] { emit frameFound(address); });
    return true;
}

void FormsTab::expandRow(QTreeWidgetItem* row)
{
    const std::shared_ptr<myForm> form = FormRows::formTag(row, 0);
    if (!form)
        return;
    qDeleteAll(row->takeChildren());
    row->addChildren(FormRows::fieldRows(form));
}

void FormsTab::showSelection()
{
    m_info->clear();
    const QList<QTreeWidgetItem*> selected = m_List->selectedItems();
    if (selected.isEmpty())
        return;
    QTreeWidgetItem* row = selected.constFirst();

    auto addRows = [this](const DetailRows& rows) {
        QList<QTreeWidgetItem*> items;
        items.reserve(rows.size());
        for (const auto& [label, detail] : rows)
            items.append(new QTreeWidgetItem(QStringList{label, detail}));
        m_info->addTopLevelItems(items);
    };
    if (const std::shared_ptr<myInput> field = FormRows::fieldTag(row, 0)) {
        const std::shared_ptr<myForm> owner = FormRows::formTag(row, 1);
        addRows(fieldDetailRows(*field));
        const Snippets snippets = owner ? snippetsFor(*field, *owner, m_forms) : Snippets{};
        showSnippet(*m_codeSet, snippets.set, true);
        showSnippet(*m_codeGet, snippets.get, true);
    } else if (const std::shared_ptr<myForm> form = FormRows::formTag(row, 0)) {
        addRows(formDetailRows(*form));
        showSnippet(*m_codeSet, {}, false);
        showSnippet(*m_codeGet, {}, false);
    }
}

bool FormsTab::selectField(const std::optional<FieldPosition>& at)
{
    QTreeWidgetItem* row = at ? fieldRow(*m_List, at->form, at->element) : nullptr;
    if (!row)
        return false;
    m_List->setCurrentItem(row);
    m_List->scrollToItem(row, QAbstractItemView::PositionAtCenter);
    return true;
}
