// Selecting rows of the form list in the real window: the detail list and the two snippets.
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
    QVERIFY(m_fixture->loadFixture("worked-example.html"));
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

    const auto row = [](const char* name, int form, int element, const char* set, const char* get) {
        QTest::newRow(name) << form << element << QString::fromUtf8(set) << QString::fromUtf8(get);
    };
    row("text", 1, 0,
        R"(QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "signup"; "email"; $Value ))",
        R"(QEV( "WebView.GetFormInputValue" ; $WebViewerRef; "signup"; "email" ))");
    row("password", 1, 1,
        R"(QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "signup"; "confirm"; $Value ))",
        R"(QEV( "WebView.GetFormInputValue" ; $WebViewerRef; "signup"; "confirm" ))");
    row("hidden", 1, 2,
        R"(QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "signup"; "origin"; $Value ))",
        R"(QEV( "WebView.GetFormInputValue" ; $WebViewerRef; "signup"; "origin" ))");
    row("textarea", 1, 3,
        R"(QEV( "WebView.SetFormTextAreaValue" ; $WebViewerRef; "signup"; "notes"; $Value ))",
        R"(QEV( "WebView.GetFormTextAreaValue" ; $WebViewerRef; "signup"; "notes" ))");
    row("select-one", 1, 4,
        R"(QEV( "WebView.SetFormSelectValue" ; $WebViewerRef; "signup"; "country"; $Value ))",
        R"(QEV( "WebView.GetFormSelectValue" ; $WebViewerRef; "signup"; "country" ))");
    row("select-multiple", 1, 5,
        R"(QEV( "WebView.SetFormSelectValue" ; $WebViewerRef; "signup"; "topics"; $Value ))",
        R"(QEV( "WebView.GetFormSelectValue" ; $WebViewerRef; "signup"; "topics" ))");
    row("radio", 1, 7, R"(QEV( "WebView.SetFormInputChecked" ; $WebViewerRef; "signup"; 7; 1 ))",
        R"(QEV( "WebView.GetFormInputChecked" ; $WebViewerRef; "signup"; 7 ))");
    row("checkbox", 1, 8,
        R"(QEV( "WebView.SetFormInputChecked" ; $WebViewerRef; "signup"; "terms"; 1 ))",
        R"(QEV( "WebView.GetFormInputChecked" ; $WebViewerRef; "signup"; "terms" ))");
    row("name equal but for case", 1, 10,
        R"(QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "signup"; 10; $Value ))",
        R"(QEV( "WebView.GetFormInputValue" ; $WebViewerRef; "signup"; 10 ))");
    row("submit", 1, 11, R"(QEV( "WebView.ClickInput" ; $WebViewerRef; "signup"; "send"))", "");
    row("reset", 1, 12, "", "");
    row("submit without name", 0, 1, R"(QEV( "WebView.ClickInput" ; $WebViewerRef; "search"; 1))",
        "");
    row("form name shared", 3, 0,
        R"(QEV( "WebView.SetFormInputValue" ; $WebViewerRef; 3; "email"; $Value ))",
        R"(QEV( "WebView.GetFormInputValue" ; $WebViewerRef; 3; "email" ))");
    row("form without name", 4, 0,
        R"(QEV( "WebView.SetFormInputValue" ; $WebViewerRef; 4; "q"; $Value ))",
        R"(QEV( "WebView.GetFormInputValue" ; $WebViewerRef; 4; "q" ))");
    row("email type", 4, 1, "", "");
    row("field name unique within its own form", 0, 0,
        R"(QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "search"; "q"; $Value ))",
        R"(QEV( "WebView.GetFormInputValue" ; $WebViewerRef; "search"; "q" ))");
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
    QCOMPARE(infoRows(m_fixture->window()).size() >= 9, true);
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
