// The Script page in the real window: Record on the page or from the File menu, a form filled in
// and sent on the Website page, and the script that Copy Script puts on the clipboard.
#include "engine/WebView.h"
#include "forms/SnippetRules.h"
#include "support/PageInput.h"
#include "support/PageLoad.h"
#include "support/WindowFixture.h"
#include "window/MainWindow.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

QStringList columnOf(const QTreeWidget* list, int column)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts.append(list->topLevelItem(i)->text(column));
    return texts;
}

} // namespace

class TestScriptPage : public QObject
{
    Q_OBJECT
private slots:
    void recordFillInAndCopy();
    void menuItemAndButtonAgree();
    void fieldsWithoutNamesShowTheirLabels();
};

void TestScriptPage::recordFillInAndCopy()
{
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(fixture.loadFixture("recorder-form.html"));

    fixture.showPage(MainWindow::ScriptPage);
    QCOMPARE(window.RecordButton()->text(), u"Record"_s);
    QTest::mouseClick(window.RecordButton(), Qt::LeftButton);
    QCOMPARE(window.RecordButton()->text(), u"Stop"_s);
    QCOMPARE(window.windowTitle(), u"Quilmar \u2014 recording"_s);

    fixture.showPage(MainWindow::WebsitePage);
    WebView& web = *window.web();
    QTRY_COMPARE(
        web.EvaluateJavaScriptQEV(u"return window[Symbol.for('quilmar.recorder.listening')]"_s),
        u"true"_s);
    QVERIFY(typeIntoField(web, u"[name=email]"_s, u"ann@example.test"_s));
    QVERIFY(typeIntoField(web, u"[name=mail]"_s, u"ann@example.test"_s));
    QVERIFY(clickElement(web, u"[name=terms]"_s));
    QTRY_COMPARE(window.StepList()->topLevelItemCount(), 4);
    QVERIFY(clickElement(web, u"[name=send]"_s));
    QTRY_COMPARE(window.StepList()->topLevelItemCount(), 6);

    fixture.showPage(MainWindow::ScriptPage);
    const QTreeWidget* list = window.StepList();
    // The recording starts with the page on show, so that every step belongs to a page.
    QVERIFY(list->topLevelItem(0)->text(0).startsWith(
        u"Page: "_s + fixtureUrl(u"recorder-form.html"_s).toString()));
    QCOMPARE(columnOf(list, 0).mid(1, 4), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s}));
    QCOMPARE(columnOf(list, 1).mid(1, 4),
             (QStringList{u"email (text)"_s, u"mail (email) \u2014 "_s + NoSnippetReason.toString(),
                          u"terms (checkbox)"_s, u"send (submit)"_s}));
    // What the host cannot do is greyed; the next page's row spans the list.
    QCOMPARE(list->topLevelItem(2)->foreground(1).color(),
             list->palette().color(QPalette::Disabled, QPalette::Text));
    QVERIFY(list->topLevelItem(1)->foreground(1).color() !=
            list->topLevelItem(2)->foreground(1).color());
    QTreeWidgetItem* page = list->topLevelItem(5);
    QVERIFY(page->text(0).startsWith(u"Page: "_s + fixtureUrl(u"recorder-next.html"_s).toString()));
    QVERIFY(page->isFirstColumnSpanned());

    QTest::mouseClick(window.CopyScriptButton(), Qt::LeftButton);
    QCOMPARE(
        QGuiApplication::clipboard()->text(),
        uR"(QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "signup"; "email"; "ann@example.test" )
QEV( "WebView.SetFormInputChecked" ; $WebViewerRef; "signup"; "terms"; 1 )
QEV( "WebView.ClickInput" ; $WebViewerRef; "signup"; "send"))"_s);

    QTest::mouseClick(window.ClearScriptButton(), Qt::LeftButton);
    QCOMPARE(list->topLevelItemCount(), 0);
    QTest::mouseClick(window.CopyScriptButton(), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString());
}

void TestScriptPage::menuItemAndButtonAgree()
{
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(!window.FileRecord()->isChecked());

    // The shortcut works from the Website page, where the work happens.
    QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier);
    QVERIFY(window.FileRecord()->isChecked());
    QVERIFY(window.RecordButton()->isChecked());
    QCOMPARE(window.RecordButton()->text(), u"Stop"_s);
    QCOMPARE(window.windowTitle(), u"Quilmar \u2014 recording"_s);

    window.RecordButton()->click();
    QVERIFY(!window.FileRecord()->isChecked());
    QCOMPARE(window.RecordButton()->text(), u"Record"_s);
    QCOMPARE(window.windowTitle(), u"Quilmar"_s);
    window.FileRecord()->trigger();
    QVERIFY(window.RecordButton()->isChecked());
}

// A checkout page whose fields have labels but no names: the steps and the rows of Forms & Fields
// name each field by its label, and the tooltips show the whole text.
void TestScriptPage::fieldsWithoutNamesShowTheirLabels()
{
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(fixture.loadFixture("recorder-labels.html"));
    window.FileRecord()->trigger();
    WebView& web = *window.web();
    QTRY_COMPARE(
        web.EvaluateJavaScriptQEV(u"return window[Symbol.for('quilmar.recorder.listening')]"_s),
        u"true"_s);
    QVERIFY(typeIntoField(web, u"#first"_s, u"Ann"_s));
    QVERIFY(typeIntoField(web, u"#secret"_s, u"s3cret"_s));
    QTRY_COMPARE(window.StepList()->topLevelItemCount(), 3); // after the page's row

    fixture.showPage(MainWindow::ScriptPage);
    const QTreeWidget* steps = window.StepList();
    QCOMPARE(columnOf(steps, 1).mid(1),
             (QStringList{u"(text) \"First name\""_s,
                          u"(password) \"Secret\" \u2014 fill in $Value"_s}));
    for (int i = 0; i < steps->topLevelItemCount(); ++i)
        QCOMPARE(steps->topLevelItem(i)->toolTip(1), steps->topLevelItem(i)->text(1));

    fixture.showPage(MainWindow::FormsPage);
    QTreeWidget* forms = window.List();
    QTreeWidgetItem* form = forms->topLevelItem(0);
    QVERIFY(form);
    const auto tooltipOf = [forms](const QTreeWidgetItem* row) {
        const QPoint at = forms->visualItemRect(row).center();
        QHelpEvent event(QEvent::ToolTip, at, forms->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(forms->viewport(), &event);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    QCOMPARE(tooltipOf(form), QString()); // a form row has no label of its own
    QCOMPARE(tooltipOf(form->child(0)), u"First name"_s);
    QCOMPARE(tooltipOf(form->child(5)), u"A gift message that runs on for more th\u2026"_s);
    QCOMPARE(tooltipOf(form->child(8)), u"Secret"_s);
}

QTEST_MAIN(TestScriptPage)
#include "tst_scriptpage.moc"
