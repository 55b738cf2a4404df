// The Script page in the real window: Record on the page or from the File menu, a form filled in
// and sent on the Website page, and the script that Copy Script puts on the clipboard; a script
// pasted, edited in the list, given variables, saved and opened again through the real dialogs.
#include "app/App.h"
#include "engine/WebView.h"
#include "forms/SnippetRules.h"
#include "support/ModalAnswers.h"
#include "support/PageInput.h"
#include "support/PageLoad.h"
#include "support/PopupMenus.h"
#include "support/RecordingStart.h"
#include "support/ScratchHome.h"
#include "support/Waits.h"
#include "support/WindowFixture.h"
#include "window/FormsTab.h"
#include "window/MainWindow.h"
#include "window/ScriptTab.h"

#include <QAction>
#include <QClipboard>
#include <QDirIterator>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>

#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Each row as the list shows it: a page row's text, a step's snippet.
QStringList rowTexts(const QTreeWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = list->topLevelItem(i);
        texts.append(row->isFirstColumnSpanned() ? row->text(0) : row->text(2));
    }
    return texts;
}

QList<int> selectedRows(const QTreeWidget* list)
{
    QList<int> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->isSelected())
            rows.append(i);
    }
    return rows;
}

void selectRows(QTreeWidget* list, const QList<int>& rows)
{
    list->clearSelection();
    for (int row : rows)
        list->topLevelItem(row)->setSelected(true);
}

QString click(const QString& field)
{
    return uR"(QEV( "WebView.ClickInput" ; $WebViewerRef; "f"; "%1"))"_s.arg(field);
}

// Pastes `text` with the Paste Script button.
void paste(MainWindow& window, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::mouseClick(window.page<ScriptTab>().PasteScriptButton(), Qt::LeftButton);
}

// The in-place editor of a list, once it has opened.
QLineEdit* openEditor(QTreeWidget* list)
{
    QLineEdit* editor = nullptr;
    const bool opened = Waits::waitUntil([&] {
        editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        return editor && list->isAncestorOf(editor);
    });
    return opened ? editor : nullptr;
}

// Types `text` into the value cell of row `row` of the value list, as the user does.
bool typeValue(QTreeWidget* values, int row, const QString& text)
{
    values->window()->activateWindow(); // after a dialog, which had the focus
    if (!QTest::qWaitForWindowActive(values->window()))
        return false;
    values->setFocus();
    values->setCurrentItem(values->topLevelItem(row));
    QTest::keyClick(values, Qt::Key_F2);
    QLineEdit* editor = openEditor(values);
    if (!editor)
        return false;
    editor->setText(text);
    QTest::keyClick(editor, Qt::Key_Return);
    return Waits::waitUntil([&] { return values->topLevelItem(row)->text(1) == text; });
}

QHash<QString, QString> valueListRows(const QTreeWidget* list)
{
    QHash<QString, QString> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rows.insert(list->topLevelItem(i)->text(0), list->topLevelItem(i)->text(1));
    return rows;
}

QStringList columnOf(const QTreeWidget* list, int column)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts.append(list->topLevelItem(i)->text(column));
    return texts;
}

// Records `typed` (a field's selector, then its text) into the form of recorder-values.html,
// then ends the recording once the list holds `rows` rows.
bool recordValues(WindowFixture& fixture, const std::vector<std::pair<QString, QString>>& typed,
                  int rows)
{
    MainWindow& window = fixture.window();
    if (!QTest::qWaitForWindowActive(&window) || !fixture.loadFixture("recorder-values.html") ||
        !startRecording(window))
        return false;
    for (const auto& [selector, text] : typed) {
        if (!typeIntoField(*window.web(), selector, text))
            return false;
    }
    QTreeWidget* steps = window.page<ScriptTab>().StepList();
    const bool recorded = Waits::waitUntil([&] { return steps->topLevelItemCount() == rows; });
    window.FileRecord()->trigger();
    fixture.showPage(MainWindow::ScriptPage);
    return recorded;
}

} // namespace

class TestScriptPage : public QObject
{
    Q_OBJECT
private slots:
    void recordFillInAndCopy();
    void menuItemAndButtonAgree();
    void pasteScript_data();
    void pasteScript();
    void editValue_data();
    void editValue();
    void deleteAndMove();
    void longScriptShowsWhole();
    void makeVariablesOnRecordedForm();
    void saveAndOpenThroughTheDialogs();
    void copyKeepsFieldsTheHostCannotSet();
    void valuesSurviveSaveOpenAndPaste();
    void fieldsWithoutNamesShowTheirLabels();
};

void TestScriptPage::recordFillInAndCopy()
{
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(fixture.loadFixture("recorder-form.html"));

    fixture.showPage(MainWindow::ScriptPage);
    QCOMPARE(window.page<ScriptTab>().RecordButton()->text(), u"Record"_s);
    QTest::mouseClick(window.page<ScriptTab>().RecordButton(), Qt::LeftButton);
    QCOMPARE(window.page<ScriptTab>().RecordButton()->text(), u"Stop"_s);
    QCOMPARE(window.windowTitle(), u"Quilmar \u2014 recording"_s);

    fixture.showPage(MainWindow::WebsitePage);
    WebView& web = *window.web();
    QVERIFY(listenerJoined(web));
    QVERIFY(typeIntoField(web, u"[name=email]"_s, u"ann@example.test"_s));
    QVERIFY(typeIntoField(web, u"[name=mail]"_s, u"ann@example.test"_s));
    QVERIFY(clickElement(web, u"[name=terms]"_s));
    WAIT_COMPARE(window.page<ScriptTab>().StepList()->topLevelItemCount(), 4);
    QVERIFY(clickElement(web, u"[name=send]"_s));
    WAIT_COMPARE(window.page<ScriptTab>().StepList()->topLevelItemCount(), 6);

    fixture.showPage(MainWindow::ScriptPage);
    const QTreeWidget* list = window.page<ScriptTab>().StepList();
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

    QTest::mouseClick(window.page<ScriptTab>().CopyScriptButton(), Qt::LeftButton);
    QCOMPARE(
        QGuiApplication::clipboard()->text(),
        uR"(QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "signup"; "email"; "ann@example.test" )
// not set by the host: field "mail" (email), value "ann@example.test"
QEV( "WebView.SetFormInputChecked" ; $WebViewerRef; "signup"; "terms"; 1 )
QEV( "WebView.ClickInput" ; $WebViewerRef; "signup"; "send"))"_s);

    QTest::mouseClick(window.page<ScriptTab>().ClearScriptButton(), Qt::LeftButton);
    QCOMPARE(list->topLevelItemCount(), 0);
    QTest::mouseClick(window.page<ScriptTab>().CopyScriptButton(), Qt::LeftButton);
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
    QVERIFY(window.page<ScriptTab>().RecordButton()->isChecked());
    QCOMPARE(window.page<ScriptTab>().RecordButton()->text(), u"Stop"_s);
    QCOMPARE(window.windowTitle(), u"Quilmar \u2014 recording"_s);

    window.page<ScriptTab>().RecordButton()->click();
    QVERIFY(!window.FileRecord()->isChecked());
    QCOMPARE(window.page<ScriptTab>().RecordButton()->text(), u"Record"_s);
    QCOMPARE(window.windowTitle(), u"Quilmar"_s);
    window.FileRecord()->trigger();
    QVERIFY(window.page<ScriptTab>().RecordButton()->isChecked());
}

void TestScriptPage::pasteScript_data()
{
    QTest::addColumn<bool>("fromEditMenu"); // else the Paste Script button
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QString>("notice"); // empty: none

    const QString noisy =
        uR"(Set Variable [ $r ; Value: QEV("WebView.SetFormInputValue";$WebViewerRef;"signup";"email";"ann@a.test") ]
  #  Page: https://shop.test/form
Noise QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "signup"; "email" ) and more
If [ QEV ( "WebView.GetFormSelectValue" ; $WebViewerRef ; 2 ; "country" ) = "NO" ]
QEV("WebView.SetFormInputChecked";$WebViewerRef;0;"terms";1) & QEV("WebView.ClickInput";$WebViewerRef;0;3)
)"_s;
    const QStringList noisyRows{
        uR"(QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "signup"; "email"; "ann@a.test" ))"_s,
        u"Page: https://shop.test/form"_s,
        uR"(QEV( "WebView.GetFormSelectValue" ; $WebViewerRef; 2; "country" ))"_s,
        uR"(QEV( "WebView.SetFormInputChecked" ; $WebViewerRef; 0; "terms"; 1 ))"_s,
        uR"(QEV( "WebView.ClickInput" ; $WebViewerRef; 0; 3))"_s,
    };
    const QString noisyNotice = u"These calls could not be read and were left out:\n"
                                u"line 3: missing \";\" and the value after the field"_s;
    QTest::newRow("calls in longer lines, with noise")
        << false << noisy << noisyRows << noisyNotice;
    QTest::newRow("the same from the Edit menu") << true << noisy << noisyRows << noisyNotice;
    QTest::newRow("no call, a page line")
        << false << u"Nothing here but words.\n# Page: https://shop.test/\nQEV is a name"_s
        << QStringList()
        << u"The clipboard holds no QEV call that sets, ticks, clicks or reads a field."_s;
    QTest::newRow("no call that can be read")
        << true << u"\n\nQEV( \"WebView.Reload\" ; $WebViewerRef )"_s << QStringList()
        << u"The clipboard holds no QEV call that could be read:\nline 3: \"WebView.Reload\" is "
           u"not one of the functions that set, tick, click or read a form's field"_s;
}

// The steps are appended after those already in the list; what could not be read is told.
void TestScriptPage::pasteScript()
{
    QFETCH(bool, fromEditMenu);
    QFETCH(QString, text);
    QFETCH(QStringList, added);
    QFETCH(QString, notice);
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    fixture.showPage(MainWindow::ScriptPage);
    paste(window, u"QEV(\"WebView.ClickInput\";$WebViewerRef;\"f\";\"go\")"_s);
    QCOMPARE(fixture.notices, QStringList());

    QGuiApplication::clipboard()->setText(text);
    if (fromEditMenu) {
        window.page<ScriptTab>().StepList()->setFocus();
        WAIT_COMPARE(QApplication::focusWidget(), window.page<ScriptTab>().StepList());
        window.EditPaste()->trigger();
    } else {
        QTest::mouseClick(window.page<ScriptTab>().PasteScriptButton(), Qt::LeftButton);
    }
    QCOMPARE(rowTexts(window.page<ScriptTab>().StepList()), QStringList{click(u"go"_s)} + added);
    QCOMPARE(fixture.notices, notice.isEmpty() ? QStringList() : QStringList{notice});
}

void TestScriptPage::editValue_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("doubleClick"); // else F2
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("value"); // as the Value column shows it; empty: refused

    QTest::newRow("literal re-quoted")
        << 0 << false << uR"(say "hi" \ there)"_s << uR"("say \"hi\" \\ there")"_s;
    QTest::newRow("variable") << 0 << true << u"$email"_s << u"$email"_s;
    QTest::newRow("no variable, a literal") << 0 << false << u"$ 5"_s << u"\"$ 5\""_s;
    QTest::newRow("control character") << 0 << false << u"a\tb"_s << QString();
    QTest::newRow("format character") << 0 << false << u"a\u202Eb"_s << QString();
    QTest::newRow("tick cleared") << 1 << true << u"0"_s << u"0"_s;
    QTest::newRow("tick by variable") << 1 << false << u"$agreed"_s << u"$agreed"_s;
    QTest::newRow("tick with a word") << 1 << false << u"yes"_s << QString();
}

// The editor starts from the value as the user thinks of it; the Snippet column follows.
void TestScriptPage::editValue()
{
    QFETCH(int, row);
    QFETCH(bool, doubleClick);
    QFETCH(QString, typed);
    QFETCH(QString, value);
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    fixture.showPage(MainWindow::ScriptPage);
    paste(window, uR"(QEV("WebView.SetFormInputValue";$WebViewerRef;"signup";"email";"ann \"a\"")
QEV("WebView.SetFormInputChecked";$WebViewerRef;"signup";"terms";1))"_s);
    QTreeWidget* list = window.page<ScriptTab>().StepList();
    const QString before = list->topLevelItem(row)->text(3);
    const QString snippetBefore = list->topLevelItem(row)->text(2);

    list->setFocus();
    list->setCurrentItem(list->topLevelItem(row));
    if (doubleClick) {
        // As the platform delivers it: a click, then a press that makes the double-click.
        const QPoint at = list->visualRect(list->model()->index(row, 3)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
    } else {
        QTest::keyClick(list, Qt::Key_F2);
    }
    QLineEdit* editor = openEditor(list);
    QVERIFY(editor);
    QCOMPARE(editor->text(), row == 0 ? uR"(ann "a")"_s : u"1"_s);
    editor->setText(typed);
    QTest::keyClick(editor, Qt::Key_Return);

    if (value.isEmpty()) {
        WAIT_COMPARE(fixture.notices.size(), 1);
        QVERIFY2(fixture.notices.first().contains(row == 0 ? u"control or format"_s : u"1 and"_s),
                 qPrintable(fixture.notices.first()));
        QCOMPARE(list->topLevelItem(row)->text(3), before);
        QCOMPARE(list->topLevelItem(row)->text(2), snippetBefore);
        return;
    }
    WAIT_COMPARE(list->topLevelItem(row)->text(3), value);
    QVERIFY2(list->topLevelItem(row)->text(2).endsWith(u"; "_s + value + u" )"_s),
             qPrintable(list->topLevelItem(row)->text(2)));
    QCOMPARE(fixture.notices, QStringList());
    QCOMPARE(valueListRows(window.page<ScriptTab>().ValueList()).keys().contains(value),
             value.startsWith(u'$'));
}

// Delete (the key and the Edit item) takes the selected rows; Move Up and Move Down move them
// together, and they stay selected.
void TestScriptPage::deleteAndMove()
{
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    fixture.showPage(MainWindow::ScriptPage);
    paste(window, u"# Page: https://a.test/\n"_s + click(u"a"_s) + u'\n' + click(u"b"_s) + u'\n' +
                      click(u"c"_s));
    QTreeWidget* list = window.page<ScriptTab>().StepList();
    const QString page = u"Page: https://a.test/"_s;
    QCOMPARE(rowTexts(list), (QStringList{page, click(u"a"_s), click(u"b"_s), click(u"c"_s)}));

    list->setCurrentItem(list->topLevelItem(3));
    QMenu* menu = stepMenu(list);
    QVERIFY(menu);
    QVERIFY(!item(menu, "MoveStepDown")->isEnabled());
    item(menu, "MoveStepUp")->trigger();
    menu->close();
    QCOMPARE(rowTexts(list), (QStringList{page, click(u"a"_s), click(u"c"_s), click(u"b"_s)}));
    QCOMPARE(selectedRows(list), QList{2});

    selectRows(list, {2, 3});
    menu = stepMenu(list);
    QVERIFY(menu);
    item(menu, "MoveStepUp")->trigger();
    menu->close();
    QCOMPARE(rowTexts(list), (QStringList{page, click(u"c"_s), click(u"b"_s), click(u"a"_s)}));
    QCOMPARE(selectedRows(list), (QList{1, 2}));

    // The keys move the selected rows together, as the menu does.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(rowTexts(list), (QStringList{page, click(u"a"_s), click(u"c"_s), click(u"b"_s)}));
    QCOMPARE(selectedRows(list), (QList{2, 3}));
    QTest::keyClick(list, Qt::Key_Down, Qt::ControlModifier); // the last row cannot go lower
    QTest::keyClick(list, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(rowTexts(list), (QStringList{page, click(u"c"_s), click(u"b"_s), click(u"a"_s)}));
    QCOMPARE(selectedRows(list), (QList{1, 2}));

    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(rowTexts(list), (QStringList{page, click(u"a"_s)}));

    // Paste puts its steps after the selected row, and selects them.
    selectRows(list, {0});
    paste(window, click(u"d"_s) + u'\n' + click(u"e"_s));
    QCOMPARE(rowTexts(list), (QStringList{page, click(u"d"_s), click(u"e"_s), click(u"a"_s)}));
    QCOMPARE(selectedRows(list), (QList{1, 2}));

    selectRows(list, {0});
    list->setFocus(); // from the Paste button
    WAIT_COMPARE(QApplication::focusWidget(), list);
    window.EditClear()->trigger();
    QCOMPARE(rowTexts(list), (QStringList{click(u"d"_s), click(u"e"_s), click(u"a"_s)}));
}

// A script too long to go into the list at once: every row comes, numbered and spanned as in a
// short one, and a row moved near its end is selected once it is there.
void TestScriptPage::longScriptShowsWhole()
{
    constexpr int kRows = 20000;
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    fixture.showPage(MainWindow::ScriptPage);
    QString script;
    for (int row = 0; row < kRows; ++row)
        script += (row % 100 == 0 ? u"# Page: https://a.test/%1"_s.arg(row)
                                  : click(QString::number(row))) +
                  u'\n';
    paste(window, script);
    QTreeWidget* list = window.page<ScriptTab>().StepList();
    WAIT_COMPARE(list->topLevelItemCount(), kRows);
    QVERIFY(list->topLevelItem(kRows - 100)->isFirstColumnSpanned());
    QCOMPARE(list->topLevelItem(kRows - 1)->text(0), QString::number(kRows - kRows / 100));
    QCOMPARE(list->topLevelItem(kRows - 1)->text(2), click(QString::number(kRows - 1)));

    selectRows(list, {kRows - 1});
    list->setCurrentItem(list->topLevelItem(kRows - 1), 0, QItemSelectionModel::NoUpdate);
    QMenu* menu = stepMenu(list);
    QVERIFY(menu);
    item(menu, "MoveStepUp")->trigger();
    menu->close();
    WAIT_COMPARE(list->topLevelItemCount(), kRows);
    WAIT_COMPARE(selectedRows(list), QList{kRows - 2});
    QCOMPARE(list->topLevelItem(kRows - 2)->text(2), click(QString::number(kRows - 1)));
    QVERIFY(fixture.notices.isEmpty());
}

// A recorded form's literals become variables named after their fields, each name once; the
// values show beside the variables, can be changed there, and go with their variable's last use.
void TestScriptPage::makeVariablesOnRecordedForm()
{
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(fixture.loadFixture("recorder-form.html"));
    QVERIFY(startRecording(window));
    WebView& web = *window.web();
    QVERIFY(typeIntoField(web, u"[name=email]"_s, u"ann"_s));
    QVERIFY(typeIntoField(web, u"[name=notes]"_s, u"Hi"_s));
    QVERIFY(typeIntoField(web, u"[name=email]"_s, u"e"_s)); // a second step for the field
    QVERIFY(clickElement(web, u"[name=terms]"_s));
    WAIT_COMPARE(window.page<ScriptTab>().StepList()->topLevelItemCount(), 5);
    window.FileRecord()->trigger();

    fixture.showPage(MainWindow::ScriptPage);
    QCOMPARE(window.page<ScriptTab>().ValueList()->topLevelItemCount(), 0);
    QTest::mouseClick(window.page<ScriptTab>().MakeVariablesButton(), Qt::LeftButton);
    const QHash<QString, QString> made{
        {u"$email"_s, u"ann"_s}, {u"$notes"_s, u"Hi"_s}, {u"$email2"_s, u"anne"_s}};
    QCOMPARE(valueListRows(window.page<ScriptTab>().ValueList()), made);
    auto* tab = &window.page<ScriptTab>();
    QCOMPARE(tab->variableValues(), made);
    QTest::mouseClick(window.page<ScriptTab>().CopyScriptButton(), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             uR"(QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "signup"; "email"; $email )
QEV( "WebView.SetFormTextAreaValue" ; $WebViewerRef; "signup"; "notes"; $notes )
QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "signup"; "email"; $email2 )
QEV( "WebView.SetFormInputChecked" ; $WebViewerRef; "signup"; "terms"; 1 ))"_s);

    QTreeWidget* values = window.page<ScriptTab>().ValueList();
    values->setFocus();
    values->setCurrentItem(values->topLevelItem(1));
    QTest::keyClick(values, Qt::Key_F2);
    QLineEdit* editor = openEditor(values);
    QVERIFY(editor);
    editor->setText(u"Hello"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    WAIT_COMPARE(tab->variableValues().value(u"$notes"_s), u"Hello"_s);
    QCOMPARE(values->topLevelItem(1)->text(0), u"$notes"_s); // the names stay as they are

    selectRows(window.page<ScriptTab>().StepList(), {2});
    window.page<ScriptTab>().StepList()->setFocus();
    QTest::keyClick(window.page<ScriptTab>().StepList(), Qt::Key_Delete);
    QCOMPARE(tab->variableValues(),
             (QHash<QString, QString>{{u"$email"_s, u"ann"_s}, {u"$email2"_s, u"anne"_s}}));
    QCOMPARE(valueListRows(values), tab->variableValues());
}

// Save writes the file form; Open asks before it replaces a list that is not empty, and a file
// without a call replaces nothing. The dialogs leave nothing behind in the user's home.
void TestScriptPage::saveAndOpenThroughTheDialogs()
{
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    fixture.showPage(MainWindow::ScriptPage);
    QTemporaryDir files;
    const QString script =
        u"# Page: https://a.test/\n"_s + click(u"a"_s) + u'\n' +
        uR"(QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "f"; "b"; "x\"y" ))"_s + u'\n';
    paste(window, script);
    const QStringList saved = rowTexts(window.page<ScriptTab>().StepList());
    ModalAnswers answers;

    // Without a suffix, the dialog gives the script file's own.
    answers.answers = {pickFile(files.filePath(u"round"_s))};
    window.FileSaveScript()->trigger();
    QFile file(files.filePath(u"round.txt"_s));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()), script);

    selectRows(window.page<ScriptTab>().StepList(), {1});
    window.page<ScriptTab>().editSteps(EditCommand::Delete);
    const QStringList edited = rowTexts(window.page<ScriptTab>().StepList());
    QCOMPARE(edited.size(), 2);

    answers.answers = {pickFile(file.fileName()), press(QMessageBox::No)};
    window.FileOpenScript()->trigger();
    QCOMPARE(rowTexts(window.page<ScriptTab>().StepList()), edited);

    answers.answers = {pickFile(file.fileName()), press(QMessageBox::Yes)};
    window.FileOpenScript()->trigger();
    QCOMPARE(rowTexts(window.page<ScriptTab>().StepList()), saved);

    QFile noise(files.filePath(u"noise.txt"_s));
    QVERIFY(noise.open(QIODevice::WriteOnly));
    noise.write("Set Variable [ $x ; 1 ]\n");
    noise.close();
    answers.answers = {pickFile(noise.fileName())};
    window.FileOpenScript()->trigger();
    QCOMPARE(rowTexts(window.page<ScriptTab>().StepList()), saved);
    QCOMPARE(
        fixture.notices,
        QStringList{u"The file holds no QEV call that sets, ticks, clicks or reads a field."_s});

    const QString dialog = u"ScriptFileDialog"_s;
    const QString question = u"ReplaceScriptQuestion"_s;
    QCOMPARE(answers.seen, (QStringList{dialog, dialog, question, dialog, question, dialog}));
    QStringList written;
    QDirIterator home(QDir::homePath(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    while (home.hasNext())
        written.append(home.next());
    QCOMPARE(written, QStringList());
}

// The fields the host cannot set stay in the copied script, in their places, as comments the
// host passes over, with the user's value unless the field may be a password field.
void TestScriptPage::copyKeepsFieldsTheHostCannotSet()
{
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    QVERIFY(recordValues(fixture,
                         {{uR"([name="user[name]"])"_s, u"Ann"_s},
                          {u"[name=contact]"_s, u"ann@example.org"_s},
                          {u"[name=passcode]"_s, u"4321"_s},
                          {u"[name=pin]"_s, u"9876"_s}},
                         5));
    QTest::mouseClick(window.page<ScriptTab>().CopyScriptButton(), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             uR"(QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "register"; "user[name]"; "Ann" )
// not set by the host: field "contact" (email), value "ann@example.org"
// not set by the host: field "passcode" (tel)
// not set by the host: field "pin" (number))"_s);
}

// Make Variables names each variable by what names its field; Save writes the values at the top
// of the file; Open gives them back over the values typed, Paste only where none was typed.
void TestScriptPage::valuesSurviveSaveOpenAndPaste()
{
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    QVERIFY(recordValues(fixture,
                         {{uR"([name="user[name]"])"_s, u"Ann"_s},
                          {uR"([name="wpforms[fields][5]"])"_s, u"ann@a.test"_s},
                          {u"label:nth-of-type(2) input"_s, u"Rome"_s},
                          {u"form > input:not([name])"_s, u"x1"_s},
                          {u"[name=contact]"_s, u"ann@example.org"_s}},
                         6));
    ScriptTab& tab = window.page<ScriptTab>();
    QTest::mouseClick(tab.MakeVariablesButton(), Qt::LeftButton);
    const QHash<QString, QString> made{{u"$name"_s, u"Ann"_s},
                                       {u"$e_mail"_s, u"ann@a.test"_s},
                                       {u"$your_city"_s, u"Rome"_s},
                                       {u"$value4"_s, u"x1"_s}};
    QCOMPARE(valueListRows(tab.ValueList()), made);

    QTemporaryDir files;
    ModalAnswers answers;
    answers.answers = {pickFile(files.filePath(u"values.txt"_s))};
    window.FileSaveScript()->trigger();
    QFile file(files.filePath(u"values.txt"_s));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString head = uR"(QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "register"; )"_s;
    // Under each step, what it saw; never a value.
    const QString seen = u"#   seen: form 0 \"register\" \u00b7 action \""_s +
                         fixtureUrl(u"recorder-next.html"_s).toString() + u"\" \u00b7 field "_s;
    QCOMPARE(QString::fromUtf8(file.readAll()).split(u'\n'),
             (QStringList{
                 u"# $name = \"Ann\""_s, u"# $e_mail = \"ann@a.test\""_s,
                 u"# $your_city = \"Rome\""_s, u"# $value4 = \"x1\""_s,
                 u"# Page: "_s + fixtureUrl(u"recorder-values.html"_s).toString(),
                 head + uR"("user[name]"; $name ))"_s, seen + uR"(0 "user[name]" (text))"_s,
                 head + uR"("wpforms[fields][5]"; $e_mail ))"_s,
                 seen + u"1 \"wpforms[fields][5]\" (text) \u00b7 label \"E-mail\""_s,
                 head + u"2; $your_city )"_s, seen + u"2 (text) \u00b7 label \"Your city\""_s,
                 head + u"3; $value4 )"_s, seen + u"3 (text)"_s,
                 uR"(// not set by the host: field "contact" (email), value "ann@example.org")"_s,
                 QString()}));

    // Open replaces the script, and the file's values those typed.
    QVERIFY(typeValue(tab.ValueList(), 0, u"Bob"_s));
    answers.answers = {pickFile(file.fileName()), press(QMessageBox::Yes)};
    window.FileOpenScript()->trigger();
    QCOMPARE(rowTexts(tab.StepList()).size(), 6);
    QCOMPARE(valueListRows(tab.ValueList()), made);

    // Paste adds to the script: a value typed stays, one left empty takes the pasted one.
    QVERIFY(typeValue(tab.ValueList(), 0, u"Bob"_s));
    QVERIFY(typeValue(tab.ValueList(), 2, QString()));
    paste(window, uR"(# $NAME = "Carl"
# $your_city = "Oslo"
# $zip = "00100"
QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "register"; "zip"; $zip ))"_s);
    QCOMPARE(valueListRows(tab.ValueList()),
             (QHash<QString, QString>{{u"$name"_s, u"Bob"_s},
                                      {u"$e_mail"_s, u"ann@a.test"_s},
                                      {u"$your_city"_s, u"Oslo"_s},
                                      {u"$value4"_s, u"x1"_s},
                                      {u"$zip"_s, u"00100"_s}}));
    QVERIFY(fixture.notices.isEmpty());
}

// A checkout page whose fields have labels but no names: the steps and the rows of Forms & Fields
// name each field by its label, and the tooltips show the whole text.
void TestScriptPage::fieldsWithoutNamesShowTheirLabels()
{
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(fixture.loadFixture("recorder-labels.html"));
    QVERIFY(startRecording(window));
    WebView& web = *window.web();
    QVERIFY(typeIntoField(web, u"#first"_s, u"Ann"_s));
    QVERIFY(typeIntoField(web, u"#secret"_s, u"s3cret"_s));
    WAIT_COMPARE(window.page<ScriptTab>().StepList()->topLevelItemCount(),
                 3); // after the page's row

    fixture.showPage(MainWindow::ScriptPage);
    const QTreeWidget* steps = window.page<ScriptTab>().StepList();
    QCOMPARE(columnOf(steps, 1).mid(1),
             (QStringList{u"(text) \"First name\""_s,
                          u"(password) \"Secret\" \u2014 fill in $secret"_s}));
    for (int i = 0; i < steps->topLevelItemCount(); ++i)
        QCOMPARE(steps->topLevelItem(i)->toolTip(1), steps->topLevelItem(i)->text(1));

    fixture.showPage(MainWindow::FormsPage);
    QTreeWidget* forms = window.page<FormsTab>().List();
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

int main(int argc, char* argv[])
{
    // The file dialogs would write into the user's configuration folder.
    const ScratchHome home;
    App::prepareProcess();
    App app(argc, argv);
    TestScriptPage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scriptpage.moc"
