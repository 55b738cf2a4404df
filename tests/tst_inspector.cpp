// Selecting rows of the form list in the real window: the detail list and the two snippets.
#include "support/FiveForms.h"
#include "support/WindowFixture.h"
#include "window/MainWindow.h"

#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

namespace {

QList<QStringList> infoRows(const MainWindow& window)
{
    QList<QStringList> rows;
    for (int i = 0; i < window.info()->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = window.info()->topLevelItem(i);
        rows.append({row->text(0), row->text(1)});
    }
    return rows;
}

} // namespace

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

private:
    void select(int form, int element);
    std::unique_ptr<WindowFixture> m_fixture;
};

void TestInspector::initTestCase()
{
    m_fixture = std::make_unique<WindowFixture>();
    QVERIFY(m_fixture->loadFixture("five-forms.html"));
    m_fixture->showPage(MainWindow::FormsPage);
    QCOMPARE(m_fixture->window().List()->topLevelItemCount(), 5);
}

void TestInspector::select(int form, int element)
{
    QTreeWidgetItem* formRow = m_fixture->window().List()->topLevelItem(form);
    QTreeWidgetItem* row = element < 0 ? formRow : formRow->child(element);
    QVERIFY(row);
    m_fixture->window().List()->setCurrentItem(row);
}

void TestInspector::fieldSnippets_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("element");
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("get");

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
    QCOMPARE(m_fixture->window().codeSet()->text(), set);
    QCOMPARE(m_fixture->window().codeGet()->text(), get);
    QCOMPARE_GE(infoRows(m_fixture->window()).size(), 9);
    // An empty snippet line stays empty, and its tooltip says why.
    const QString why = QStringLiteral(
        "No snippet: the host's functions set text, password and hidden fields, text areas, "
        "lists, checkboxes, radio buttons and submit buttons");
    QCOMPARE(m_fixture->window().codeSet()->toolTip(), set.isEmpty() ? why : QString());
    QCOMPARE(m_fixture->window().codeGet()->toolTip(), get.isEmpty() ? why : QString());
    QCOMPARE(m_fixture->window().codeSet()->placeholderText(), QString());
}

void TestInspector::fieldDetails()
{
    select(1, 4); // the country select list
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
    QCOMPARE(checkbox[3], (QStringList{"Checked", "true"}));
}

void TestInspector::formRow()
{
    select(1, 0);
    QVERIFY(!m_fixture->window().codeSet()->text().isEmpty());
    select(1, -1);
    const QList<QStringList> rows = infoRows(m_fixture->window());
    QCOMPARE(rows.size(), 6);
    QCOMPARE(rows[0], (QStringList{"Action", "https://example.test/signup"}));
    QCOMPARE(rows[1], (QStringList{"Encoding", "multipart/form-data"}));
    QCOMPARE(rows[2], (QStringList{"Index", "1"}));
    QCOMPARE(rows[3], (QStringList{"Method", "post"}));
    QCOMPARE(rows[4], (QStringList{"Name", "signup"}));
    QCOMPARE(rows[5], (QStringList{"Target", "_blank"}));
    QCOMPARE(m_fixture->window().codeSet()->text(), QString());
    QCOMPARE(m_fixture->window().codeGet()->text(), QString());
    QCOMPARE(m_fixture->window().codeSet()->toolTip(), QString());
}

void TestInspector::noSelectionKeepsTheSnippets()
{
    select(1, 8);
    const QString set = m_fixture->window().codeSet()->text();
    m_fixture->window().List()->clearSelection();
    QVERIFY(infoRows(m_fixture->window()).isEmpty());
    QCOMPARE(m_fixture->window().codeSet()->text(), set);
    QVERIFY(!m_fixture->window().codeGet()->text().isEmpty());
}

QTEST_MAIN(TestInspector)
#include "tst_inspector.moc"
