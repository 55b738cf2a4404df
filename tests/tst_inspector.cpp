// Selecting rows of the form list in the real window: the detail list and the two snippets.
#include "engine/WebView.h"
#include "evaluator/ScriptEvaluator.h"
#include "support/FiveForms.h"
#include "support/WindowFixture.h"
#include "window/FormsTab.h"
#include "window/MainWindow.h"

#include <QLineEdit>
#include <QPalette>
#include <QTest>
#include <QTreeWidget>

namespace {

// Copies the detail list into plain text pairs, name first and value second, in the order shown.
// Tests can then compare the whole list at once, and the copy stays valid after the next selection
// refills the list.
QList<QStringList> infoRows(const MainWindow& window)
{
    QList<QStringList> rows;
    for (int i = 0; i < window.page<FormsTab>().info()->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = window.page<FormsTab>().info()->topLevelItem(i);
        rows.append({row->text(0), row->text(1)});
    }
    return rows;
}

} // namespace

// One window showing five-forms.html serves most of the tests. Each of them calls select() first,
// so none depends on the row an earlier test left selected. The refill tests alter or replace the
// page and therefore build a window of their own for every data row.
class TestInspector : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { m_fixture.reset(); }
    void fieldSnippets_data();
    void fieldSnippets();
    void fieldDetails();
    void formRow();
    void noSelectionKeepsTheSnippets();
    void refillSelectsTheFieldAgain_data();
    void refillSelectsTheFieldAgain();

private:
    void select(int form, int element);
    std::unique_ptr<WindowFixture> m_fixture;
};

void TestInspector::initTestCase()
{
    m_fixture = std::make_unique<WindowFixture>();
    QVERIFY(m_fixture->loadFixture("five-forms.html"));
    m_fixture->showPage(MainWindow::FormsPage);
    // The helper select() indexes into these rows without a check of its own, so form numbers 0 to
    // 4 have to exist.
    QCOMPARE(m_fixture->window().page<FormsTab>().List()->topLevelItemCount(), 5);
}

// Selects a field row, or the form's own row when element is negative: select(1, 8) takes the
// ninth field of the second form, select(1, -1) that form itself. The tests read the details and
// snippets right after the call, so the window has to update them within setCurrentItem.
void TestInspector::select(int form, int element)
{
    QTreeWidgetItem* formRow = m_fixture->window().page<FormsTab>().List()->topLevelItem(form);
    QTreeWidgetItem* row = element < 0 ? formRow : formRow->child(element);
    // child() gives null for an index out of range, so a missing field fails here instead of
    // clearing the current item.
    QVERIFY(row);
    m_fixture->window().page<FormsTab>().List()->setCurrentItem(row);
}

void TestInspector::fieldSnippets_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("element");
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("get");

    // Each expected record becomes one data row named after its what member; an empty set or get
    // means that the field has no such snippet.
    for (const ExpectedSnippets& row : fiveFormsSnippets())
        QTest::newRow(row.what) << row.form << row.field << row.set << row.get;
}

void TestInspector::fieldSnippets()
{
    QFETCH(int, form);
    QFETCH(int, element);
    QFETCH(QString, set);
    QFETCH(QString, get);
    select(form, element);
    QCOMPARE(m_fixture->window().page<FormsTab>().codeSet()->text(), set);
    QCOMPARE(m_fixture->window().page<FormsTab>().codeGet()->text(), get);
    // Nine property rows belong to every field, and a list adds one for each option: the country
    // list in fieldDetails() has 9 + 2 = 11.
    QCOMPARE_GE(infoRows(m_fixture->window()).size(), 9);
    // An empty snippet line stays empty, and its tooltip says why.
    const QString why = QStringLiteral(
        "No snippet: the host's functions set text, password and hidden fields, text areas, "
        "lists, checkboxes, radio buttons and submit buttons");
    QCOMPARE(m_fixture->window().page<FormsTab>().codeSet()->toolTip(),
             set.isEmpty() ? why : QString());
    QCOMPARE(m_fixture->window().page<FormsTab>().codeGet()->toolTip(),
             get.isEmpty() ? why : QString());
    // The reason is given in the tooltip alone; placeholder text would make an empty line look
    // filled.
    QCOMPARE(m_fixture->window().page<FormsTab>().codeSet()->placeholderText(), QString());
}

void TestInspector::fieldDetails()
{
    select(1, 4); // the country select list
    // The comparison covers order and count as well as text. A property that does not apply to a
    // select list keeps its row with an empty value, so the row positions are the same for every
    // kind of field.
    const QList<QStringList> expected{
        {"Index", "4"},
        {"Name", "country"},
        {"Value", "fr"},
        {"Checked", ""},
        {"DefaultChecked", ""},
        {"DefaultValue", ""},
        {"Disabled", "false"},
        {"ReadOnly", ""},
        {"Type", "select-one"},
        {"Option 0", "de = Germany"},
        {"Option 1", "fr = France"},
    };
    QCOMPARE(infoRows(m_fixture->window()), expected);

    select(1, 8); // a ticked checkbox: nine rows, no options
    const QList<QStringList> checkbox = infoRows(m_fixture->window());
    QCOMPARE(checkbox.size(), 9);
    // Row 3 is Checked, as in the expected list above, because the first nine rows have fixed
    // positions.
    QCOMPARE(checkbox[3], (QStringList{"Checked", "true"}));
}

void TestInspector::formRow()
{
    // A field with a snippet comes first; without it, the empty lines checked after the form is
    // selected would not show that anything was cleared.
    select(1, 0);
    QVERIFY(!m_fixture->window().page<FormsTab>().codeSet()->text().isEmpty());
    select(1, -1);
    const QList<QStringList> rows = infoRows(m_fixture->window());
    // A form has its own six properties in place of the nine of a field.
    QCOMPARE(rows.size(), 6);
    QCOMPARE(rows[0], (QStringList{"Action", "https://example.test/signup"}));
    QCOMPARE(rows[1], (QStringList{"Encoding", "multipart/form-data"}));
    QCOMPARE(rows[2], (QStringList{"Index", "1"}));
    QCOMPARE(rows[3], (QStringList{"Method", "post"}));
    QCOMPARE(rows[4], (QStringList{"Name", "signup"}));
    QCOMPARE(rows[5], (QStringList{"Target", "_blank"}));
    QCOMPARE(m_fixture->window().page<FormsTab>().codeSet()->text(), QString());
    QCOMPARE(m_fixture->window().page<FormsTab>().codeGet()->text(), QString());
    // A form row gives no reason for its empty lines, unlike a field that has no snippet.
    QCOMPARE(m_fixture->window().page<FormsTab>().codeSet()->toolTip(), QString());
}

void TestInspector::noSelectionKeepsTheSnippets()
{
    select(1, 8);
    const QString set = m_fixture->window().page<FormsTab>().codeSet()->text();
    // clearSelection() leaves the current item as it was, so the details can only become empty if
    // the window goes by the selection and not by the current row.
    m_fixture->window().page<FormsTab>().List()->clearSelection();
    QVERIFY(infoRows(m_fixture->window()).isEmpty());
    QCOMPARE(m_fixture->window().page<FormsTab>().codeSet()->text(), set);
    QVERIFY(!m_fixture->window().page<FormsTab>().codeGet()->text().isEmpty());
}

void TestInspector::refillSelectsTheFieldAgain_data()
{
    QTest::addColumn<int>("element");
    QTest::addColumn<QString>("change"); // run on the page while Website shows; empty: none
    QTest::addColumn<QString>("page");   // loaded instead while Website shows; empty: none
    QTest::addColumn<bool>("again");

    // Scripts are built by appending to this expression, as in
    // document.getElementById('item').value = 'coffee'.
    const QString item = QStringLiteral("document.getElementById('item')");
    QTest::newRow("tab switch") << 0 << QString() << QString() << true;
    QTest::newRow("value typed meanwhile") << 0 << item + ".value = 'coffee'" << QString() << true;
    QTest::newRow("same page loaded again") << 0 << QString() << "changing-fields.html" << true;
    QTest::newRow("field renamed") << 0 << item + ".name = 'product'" << QString() << false;
    // The field itself is unchanged but moves from position 0 to 1, and that is enough for it to
    // count as gone. A field is found again by where it stands as well as by its name.
    QTest::newRow("field inserted before it")
        << 0 << "document.forms[0].prepend(document.createElement('input'))" << QString() << false;
    QTest::newRow("another page") << 0 << QString() << "five-forms.html" << false;
    // This field has a set snippet but no get snippet, which covers the tooltip of a line that was
    // empty before the refill.
    QTest::newRow("button without a get snippet, gone")
        << 2 << "document.getElementById('buy').remove()" << QString() << false;
}

// Asking the page again (a tab switch, a new page) selects the field that was selected when the
// new list has it, with current details and snippets; when it does not, the snippets stay for
// copying, greyed and saying where they come from, until the next selection.
void TestInspector::refillSelectsTheFieldAgain()
{
    QFETCH(int, element);
    QFETCH(QString, change);
    QFETCH(QString, page);
    QFETCH(bool, again);

    // A fresh window for every data row keeps one row's page changes and selection out of the
    // next.
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    QVERIFY(fixture.loadFixture("changing-fields.html"));
    fixture.showPage(MainWindow::FormsPage);
    QTreeWidget* list = window.page<FormsTab>().List();
    list->setCurrentItem(list->topLevelItem(0)->child(element));
    QLineEdit* set = window.page<FormsTab>().codeSet();
    QLineEdit* get = window.page<FormsTab>().codeGet();
    const QString setBefore = set->text();
    const QString getBefore = get->text();
    // With an empty snippet, the later checks that the text was kept would pass without proving
    // anything.
    QVERIFY(!setBefore.isEmpty());
    const QColor normal = set->palette().color(QPalette::Text);
    const QColor greyed = set->palette().color(QPalette::Disabled, QPalette::Text);
    // If the theme used one colour for both states, the colour checks below could not tell them
    // apart.
    QVERIFY(normal != greyed);
    // For the button this is the reason why the get line is empty, and it has to survive the
    // refill.
    const QString noSnippet = get->toolTip();

    fixture.showPage(MainWindow::WebsitePage);
    // The comma operator makes the script's result the number 1, whatever the change itself
    // returns, such as undefined from remove().
    if (!change.isEmpty())
        JS(*window.web(), change + QStringLiteral(", 1"));
    if (!page.isEmpty())
        QVERIFY(fixture.loadFixture(page.toUtf8().constData()));
    fixture.showPage(MainWindow::FormsPage);

    if (again) {
        // The row is looked up anew, because the refill replaces the rows of the list.
        QTreeWidgetItem* row = list->topLevelItem(0)->child(element);
        QCOMPARE(list->currentItem(), row);
        QVERIFY(row->isSelected());
        // The details are those of the new record.
        QCOMPARE(infoRows(window).value(2),
                 (QStringList{"Value", JS(*window.web(), QStringLiteral("document."
                                                                        "getElementById('item')."
                                                                        "value"))}));
        // This holds for the changed value too: the set snippet does not follow what is typed into
        // the page.
        QCOMPARE(set->text(), setBefore);
        QCOMPARE(set->palette().color(QPalette::Text), normal);
        QCOMPARE(set->toolTip(), QString());
        return;
    }
    QVERIFY(list->selectedItems().isEmpty());
    QVERIFY(infoRows(window).isEmpty());
    const QString from = QStringLiteral("From a field that is not in the list now");
    QCOMPARE(set->text(), setBefore);
    QCOMPARE(get->text(), getBefore);
    // The grey comes from the palette's disabled colour while the line itself stays enabled, so
    // its text can still be selected.
    QCOMPARE(set->palette().color(QPalette::Text), greyed);
    QCOMPARE(set->toolTip(), from);
    // An empty line still says why it is empty.
    QCOMPARE(get->toolTip(), getBefore.isEmpty() ? noSnippet : from);
    // Still the user's to copy.
    QVERIFY(set->isEnabled());
    set->selectAll();
    QCOMPARE(set->selectedText(), setBefore);

    // The next selection shows its own snippets as usual.
    list->setCurrentItem(list->topLevelItem(0)->child(0));
    QCOMPARE(set->palette().color(QPalette::Text), normal);
    QVERIFY(set->toolTip() != from && get->toolTip() != from);
}

QTEST_MAIN(TestInspector)
#include "tst_inspector.moc"
