// Edits of the step list in the real window, each one step of Edit > Undo and Redo; "Use for
// Step N" from the page's context menu on a real page; Fix and Fix All with the fixes a check
// offered.
#include "engine/WebView.h"
#include "script/PageAddress.h"
#include "script/ScriptReader.h"
#include "support/ModalAnswers.h"
#include "support/PageInput.h"
#include "support/PageLoad.h"
#include "support/PopupMenus.h"
#include "support/RecordingStart.h"
#include "support/Waits.h"
#include "support/WindowFixture.h"
#include "window/FixAllDialog.h"
#include "window/MainWindow.h"
#include "window/ScriptTab.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QWebEnginePage>
#include <QWebEngineView>

using namespace Qt::StringLiterals;

namespace {

// The script the tests start from; the fixture page's first form is "signup".
const QString kScript =
    uR"(QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "signup"; "email"; "ann@example.org" )
QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "signup"; "first"; "Ann" )
QEV( "WebView.SetFormInputChecked" ; $WebViewerRef; "signup"; "terms"; 1 )
QEV( "WebView.ClickInput" ; $WebViewerRef; "signup"; "send" ))"_s;

// Each row of the script as a line: a step's snippet, a page row's address.
QStringList lines(const ScriptDocument& document)
{
    QStringList texts;
    for (const ScriptRow& row : document.rows()) {
        if (const auto* step = std::get_if<StepRow>(&row))
            texts << step->snippet();
        else
            texts << u"Page: "_s + std::get<PageRow>(row).address;
    }
    return texts;
}

QString setValue(const QString& form, const QString& field, const QString& value)
{
    return uR"(QEV( "WebView.SetFormInputValue" ; $WebViewerRef; %1; %2; %3 ))"_s.arg(form, field,
                                                                                      value);
}

// A fix as Check offers one: the step at `row` pointed at `field` of "signup".
StepFix fixOf(const ScriptDocument& document, int row, const QString& field)
{
    StepFix fix;
    fix.step = *std::get<StepRow>(document.rows()[std::size_t(row)]).step;
    fix.step.field = Reference::named(field);
    fix.evidence = uR"(same label "%1")"_s.arg(field);
    fix.seen.field.name = field;
    return fix;
}

} // namespace

class TestStepEdits : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { m_fixture.reset(); }
    void init();
    void cleanup();
    void eachEditIsOneUndoStep_data();
    void eachEditIsOneUndoStep();
    void historyRules();
    void undoKeysFollowTheFocus();
    void useForStep_data();
    void useForStep();
    void useForStepOnlyForAStepOfThePageShown();
    void fixAppliesTheOfferedFix();
    void fixAllAppliesTheTickedFixesAsOneEdit();

private:
    MainWindow& window() { return m_fixture->window(); }
    ScriptTab& tab() { return window().page<ScriptTab>(); }
    ScriptDocument& document() { return tab().document(); }
    QTreeWidget* list() { return tab().StepList(); }
    void selectRow(int row);
    // Edit > Undo or Redo from the menu, with the step list focused.
    void editMenu(QAction* item);
    // Right-clicks the element `selector` of the page and waits for the page's menu.
    QMenu* rightClick(const QString& selector);
    // "Use for Step N" chosen on the element `selector`; false when the menu did not offer it.
    bool useFor(const QString& selector);

    std::unique_ptr<WindowFixture> m_fixture;
};

void TestStepEdits::initTestCase()
{
    m_fixture = std::make_unique<WindowFixture>();
    QVERIFY(QTest::qWaitForWindowActive(&window()));
    QVERIFY(m_fixture->loadFixture("usefor-form.html"));
}

// Each test starts from the same script, opened as a file is: with nothing to undo.
void TestStepEdits::init()
{
    document().setRows(readScript(kScript).rows);
    m_fixture->notices.clear();
    m_fixture->showPage(MainWindow::ScriptPage);
}

void TestStepEdits::cleanup()
{
    if (QMenu* menu = openPopup())
        menu->close();
    WAIT_VERIFY(!openPopup());
}

void TestStepEdits::selectRow(int row)
{
    list()->clearSelection();
    list()->setCurrentItem(list()->topLevelItem(row));
}

void TestStepEdits::editMenu(QAction* item)
{
    m_fixture->showPage(MainWindow::ScriptPage);
    window().activateWindow(); // after a dialog or a menu, which had the focus
    QVERIFY(QTest::qWaitForWindowActive(&window()));
    list()->setFocus();
    WAIT_COMPARE(QApplication::focusWidget(), list());
    emit window().EditMenu()->aboutToShow(); // the states the menu shows as it opens
    QVERIFY(item->isEnabled());
    item->trigger();
}

QMenu* TestStepEdits::rightClick(const QString& selector)
{
    m_fixture->showPage(MainWindow::WebsitePage);
    QWidget* surface = window().web()->view()->focusProxy();
    const QPoint at = centreOfElement(*window().web(), selector);
    if (!surface || at.x() < 0)
        return nullptr;
    QTest::mouseClick(surface, Qt::RightButton, {}, at);
    if (!Waits::waitUntil([] { return openPopup() != nullptr; }, 10000))
        return nullptr;
    QMenu* menu = openPopup();
    return menu && menu->objectName() == u"PageContextMenu" ? menu : nullptr;
}

bool TestStepEdits::useFor(const QString& selector)
{
    QMenu* menu = rightClick(selector);
    QAction* use = menu ? item(menu, "UseForStep") : nullptr;
    if (!use || !use->isEnabled())
        return false;
    use->trigger();
    menu->close();
    return true;
}

void TestStepEdits::eachEditIsOneUndoStep_data()
{
    QTest::addColumn<QString>("edit");
    for (const char* edit : {"value typed", "Delete", "Move", "Paste", "Clear", "Make Variables",
                             "Fix", "Fix All", "Use for Step", "recorded change"})
        QTest::newRow(edit) << QString::fromLatin1(edit);
}

// The edit changes the rows; Edit > Undo (the menu's item, the step list focused) gives the rows
// as they were, Edit > Redo as the edit left them.
void TestStepEdits::eachEditIsOneUndoStep()
{
    QFETCH(QString, edit);
    const QStringList before = lines(document());
    if (edit == u"value typed") {
        list()->setFocus();
        selectRow(1);
        QTest::keyClick(list(), Qt::Key_F2);
        QLineEdit* editor = nullptr;
        QVERIFY(Waits::waitUntil([&] {
            editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            return editor && list()->isAncestorOf(editor);
        }));
        editor->setText(u"Bo"_s);
        QTest::keyClick(editor, Qt::Key_Return);
        WAIT_VERIFY(lines(document()) != before);
    } else if (edit == u"Delete") {
        list()->setFocus();
        selectRow(2);
        QTest::keyClick(list(), Qt::Key_Delete);
    } else if (edit == u"Move") {
        list()->setFocus();
        selectRow(0);
        QTest::keyClick(list(), Qt::Key_Down, Qt::ControlModifier);
    } else if (edit == u"Paste") {
        selectRow(0);
        QGuiApplication::clipboard()->setText(setValue(u"1"_s, u"2"_s, u"\"x\""_s));
        tab().PasteScriptButton()->click();
    } else if (edit == u"Clear") {
        tab().ClearScriptButton()->click();
    } else if (edit == u"Make Variables") {
        tab().MakeVariablesButton()->click();
    } else if (edit == u"Fix") {
        document().setFixes({std::nullopt, fixOf(document(), 1, u"nick"_s)});
        selectRow(1);
        QMenu* menu = stepMenu(list());
        QVERIFY(menu);
        item(menu, "FixStep")->trigger();
        menu->close();
    } else if (edit == u"Fix All") {
        document().setFixes(
            {fixOf(document(), 0, u"user_email"_s), std::nullopt, fixOf(document(), 2, u"nick"_s)});
        ModalAnswers answers;
        answers.answers << [](QDialog* dialog) { dialog->accept(); };
        tab().FixAllButton()->click();
        QCOMPARE(answers.seen, QStringList{u"FixAllDialog"_s});
    } else if (edit == u"Use for Step") {
        selectRow(0);
        QVERIFY(useFor(u"#first"_s));
    } else if (edit == u"recorded change") {
        m_fixture->showPage(MainWindow::WebsitePage);
        QVERIFY(startRecording(window()));
        const QStringList started = lines(document()); // the page recording began on
        QVERIFY(typeIntoField(*window().web(), u"#first"_s, u"Cy"_s));
        WAIT_COMPARE(lines(document()).size(), started.size() + 1);
        window().FileRecord()->trigger();
        const QStringList recorded = lines(document());
        editMenu(window().EditUndo());
        QCOMPARE(lines(document()), started);
        editMenu(window().EditRedo());
        QCOMPARE(lines(document()), recorded);
        return;
    }
    const QStringList after = lines(document());
    QVERIFY(after != before);

    editMenu(window().EditUndo());
    QCOMPARE(lines(document()), before);
    QVERIFY(!document().canUndo()); // one step, not more
    editMenu(window().EditRedo());
    QCOMPARE(lines(document()), after);
    QVERIFY(!document().canRedo());
}

// A new edit forgets what was undone; a script opened starts a history of its own; while the
// script plays there is nothing to undo or redo; the last hundred edits are kept.
void TestStepEdits::historyRules()
{
    ScriptDocument& script = document();
    const QStringList start = lines(script);
    script.remove({0});
    script.undo();
    QVERIFY(script.canRedo());
    script.remove({3});
    QVERIFY(!script.canRedo());
    QCOMPARE(lines(script), start.mid(0, 3));

    script.setLocked(true);
    QVERIFY(!script.canUndo());
    script.undo();
    QCOMPARE(lines(script), start.mid(0, 3));
    script.setLocked(false);

    script.setRows(readScript(kScript).rows);
    QVERIFY(!script.canUndo() && !script.canRedo());

    for (int edit = 0; edit < 101; ++edit)
        script.move({edit % 2}, edit % 2 ? -1 : +1); // rows 0 and 1 swap places
    int undone = 0;
    while (script.canUndo()) {
        script.undo();
        ++undone;
    }
    QCOMPARE(undone, 100);
    QCOMPARE(lines(script), (QStringList{start[1], start[0], start[2], start[3]}));
}

// With the step list or a button of the Script page focused, Undo and Redo are the script's,
// and the menu shows whether there is one; with a text field focused, the field's own.
void TestStepEdits::undoKeysFollowTheFocus()
{
    const QStringList start = lines(document());
    document().remove({0});
    window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window()));
    list()->setFocus();
    WAIT_COMPARE(QApplication::focusWidget(), list());
    emit window().EditMenu()->aboutToShow();
    QVERIFY(window().EditUndo()->isEnabled());
    QVERIFY(!window().EditRedo()->isEnabled());

    tab().CheckScriptButton()->setFocus();
    WAIT_COMPARE(QApplication::focusWidget(), tab().CheckScriptButton());
    window().EditUndo()->trigger();
    QCOMPARE(lines(document()), start);
    emit window().EditMenu()->aboutToShow();
    QVERIFY(!window().EditUndo()->isEnabled());
    QVERIFY(window().EditRedo()->isEnabled());

    // The value cell's editor undoes what was typed into it, and the script stays.
    list()->setFocus();
    selectRow(1);
    QTest::keyClick(list(), Qt::Key_F2);
    QLineEdit* editor = nullptr;
    QVERIFY(Waits::waitUntil([&] {
        editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        return editor && list()->isAncestorOf(editor);
    }));
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, u"xy"_s);
    QCOMPARE(editor->text(), u"Annxy"_s);
    emit window().EditMenu()->aboutToShow();
    QVERIFY(window().EditUndo()->isEnabled());
    window().EditUndo()->trigger();
    QCOMPARE(editor->text(), u"Ann"_s);
    QTest::keyClick(editor, Qt::Key_Escape);
    QCOMPARE(lines(document()), start);
    QVERIFY(document().canRedo());
}

void TestStepEdits::useForStep_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("snippet");    // empty: refused
    QTest::addColumn<QString>("fieldTitle"); // as Check names it
    QTest::addColumn<QString>("notice");

    QTest::newRow("a unique name")
        << "#user-mail" << 0
        << setValue(u"\"signup\""_s, u"\"user_email\""_s, u"\"ann@example.org\""_s) << "E-mail"
        << QString();
    QTest::newRow("a name two fields share goes by position")
        << "#nick-two" << 1 << setValue(u"\"signup\""_s, u"3"_s, u"\"Ann\""_s) << "Also nick"
        << QString();
    QTest::newRow("a form name two forms share goes by position")
        << "#code-two" << 0 << setValue(u"2"_s, u"\"code\""_s, u"\"ann@example.org\""_s)
        << "Second code" << QString();
    QTest::newRow("a click keeps its function")
        << "#send" << 3 << uR"(QEV( "WebView.ClickInput" ; $WebViewerRef; "signup"; "send"))"_s
        << "send" << QString(); // its id stands for a label
    QTest::newRow("a text step refuses a checkbox")
        << "#terms" << 0 << QString() << QString()
        << "Step 1 cannot use this field: a checkbox is not used with "
           "WebView.SetFormInputValue: use WebView.SetFormInputChecked.";
    QTest::newRow("a field no function sets")
        << "#born" << 1 << QString() << QString()
        << "Step 2 cannot use this field: a date field has nothing the host's functions set.";
    QTest::newRow("a tick refuses a text field")
        << "#first" << 2 << QString() << QString()
        << "Step 3 cannot use this field: a text field is not used with "
           "WebView.SetFormInputChecked: use WebView.SetFormInputValue.";
}

// The step keeps its function and value and takes the field clicked, referenced as the inspector
// references it; a field its function does not fit is refused, with the function that fits.
void TestStepEdits::useForStep()
{
    QFETCH(QString, element);
    QFETCH(int, step);
    QFETCH(QString, snippet);
    QFETCH(QString, fieldTitle);
    QFETCH(QString, notice);

    const QStringList before = lines(document());
    selectRow(step);
    QMenu* menu = rightClick(element);
    QVERIFY(menu);
    QAction* use = item(menu, "UseForStep");
    QVERIFY(use && use->isEnabled());
    QCOMPARE(use->text(), u"Use for Step %1"_s.arg(step + 1));
    // Beside Inspect Field.
    QCOMPARE(menu->actions().indexOf(use), menu->actions().indexOf(item(menu, "InspectField")) + 1);
    use->trigger();
    menu->close();

    QStringList expected = before;
    if (snippet.isEmpty()) {
        QCOMPARE(m_fixture->notices, QStringList{notice});
        QCOMPARE(lines(document()), before);
        return;
    }
    expected[step] = snippet;
    QVERIFY2(m_fixture->notices.isEmpty(), qPrintable(m_fixture->notices.join(u'\n')));
    QCOMPARE(lines(document()), expected);
    const auto& row = std::get<StepRow>(document().rows()[std::size_t(step)]);
    QCOMPARE(row.field, fieldTitle);
    // What it sees there, as Check and the recorder keep it.
    QVERIFY(row.seen);
    QCOMPARE(row.seen->field.id, element.mid(1));
}

// The item names the step by the number the list shows, and is there only for a step the host
// can do: greyed for a step of another page, missing without a step selected.
void TestStepEdits::useForStepOnlyForAStepOfThePageShown()
{
    const QString shown = pageRowAddress(window().web()->page()->url());
    document().setRows(readScript(u"# Page: https://elsewhere.test/\n"_s +
                                  setValue(u"\"signup\""_s, u"\"first\""_s, u"\"Al\""_s) +
                                  u"\n# Page: "_s + shown + u'\n' +
                                  setValue(u"\"signup\""_s, u"\"first\""_s, u"\"Bo\""_s))
                           .rows);
    const auto offered = [this](const char* element) -> std::optional<QString> {
        QMenu* menu = rightClick(QString::fromLatin1(element));
        if (!menu)
            return u"no menu"_s;
        QAction* use = item(menu, "UseForStep");
        std::optional<QString> text;
        if (use)
            text = use->text() + (use->isEnabled() ? u""_s : u" (greyed)"_s);
        menu->close();
        if (!Waits::waitUntil([] { return !openPopup(); }, 5000))
            return u"the menu stayed open"_s;
        return text;
    };
    selectRow(3);
    QCOMPARE(offered("#user-mail"), u"Use for Step 2"_s);
    selectRow(1);
    QCOMPARE(offered("#user-mail"), u"Use for Step 1 (greyed)"_s);
    selectRow(2); // a page row
    QCOMPARE(offered("#user-mail"), std::nullopt);
    list()->clearSelection();
    QCOMPARE(offered("#user-mail"), std::nullopt);
}

// The step menu's Fix is there for a row with a fix: it puts the fix in place, with what the
// fixed step reaches, and Check runs again.
void TestStepEdits::fixAppliesTheOfferedFix()
{
    QVERIFY(!tab().FixAllButton()->isEnabled());
    const StepFix fix = fixOf(document(), 1, u"nick"_s);
    document().setFixes({std::nullopt, fix});
    QVERIFY(tab().FixAllButton()->isEnabled());

    selectRow(0);
    QMenu* menu = stepMenu(list());
    QVERIFY(menu);
    QVERIFY(!item(menu, "FixStep")->isEnabled());
    menu->close();
    selectRow(1);
    menu = stepMenu(list());
    QVERIFY(menu);
    QAction* fixItem = item(menu, "FixStep");
    QVERIFY(fixItem->isEnabled());
    QCOMPARE(fixItem->text(), u"Fix"_s);
    fixItem->trigger();
    menu->close();

    QCOMPARE(lines(document())[1], snippetOf(fix.step));
    QCOMPARE(std::get<StepRow>(document().rows()[1]).seen, std::optional(fix.seen));
    QVERIFY2(document().summary().startsWith(u"4 steps on this page"_s),
             qPrintable(document().summary()));
}

// Fix All lists every fix offered, all ticked; Cancel changes nothing; OK applies the ticked
// ones, and one Undo takes them all back.
void TestStepEdits::fixAllAppliesTheTickedFixesAsOneEdit()
{
    const QStringList before = lines(document());
    const std::vector<std::optional<StepFix>> fixes{fixOf(document(), 0, u"user_email"_s),
                                                    fixOf(document(), 1, u"nick"_s),
                                                    fixOf(document(), 2, u"agree"_s)};
    document().setFixes(fixes);
    {
        ModalAnswers cancelled; // no answer: the dialog is cancelled
        tab().FixAllButton()->click();
        QCOMPARE(cancelled.seen, QStringList{u"FixAllDialog"_s});
    }
    QCOMPARE(lines(document()), before);

    QStringList listed;
    ModalAnswers answers;
    answers.answers << [&listed](QDialog* modal) {
        auto* dialog = qobject_cast<FixAllDialog*>(modal);
        QTreeWidget* list = dialog ? dialog->FixList() : nullptr;
        for (int at = 0; list && at < list->topLevelItemCount(); ++at) {
            QTreeWidgetItem* row = list->topLevelItem(at);
            listed << QStringList{row->text(0), row->child(0) ? row->child(0)->text(1) : QString(),
                                  row->child(1) ? row->child(1)->text(1) : QString(), row->text(1),
                                  row->checkState(0) == Qt::Checked ? u"ticked"_s : u""_s}
                          .join(u" | "_s);
        }
        if (list && list->topLevelItemCount() > 1)
            list->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
        if (dialog)
            dialog->FixAllButtons()->button(QDialogButtonBox::Ok)->click();
    };
    document().setFixes(fixes);
    tab().FixAllButton()->click();
    QCOMPARE(answers.seen, QStringList{u"FixAllDialog"_s});
    QStringList expectedList;
    for (int row = 0; row < 3; ++row)
        expectedList << QStringList{QString::number(row + 1), before[row],
                                    snippetOf(fixes[std::size_t(row)]->step),
                                    fixes[std::size_t(row)]->evidence, u"ticked"_s}
                            .join(u" | "_s);
    QCOMPARE(listed, expectedList);

    QStringList fixed = before;
    fixed[0] = snippetOf(fixes[0]->step);
    fixed[2] = snippetOf(fixes[2]->step);
    QCOMPARE(lines(document()), fixed);
    QVERIFY2(document().summary().startsWith(u"4 steps on this page"_s),
             qPrintable(document().summary()));

    editMenu(window().EditUndo());
    QCOMPARE(lines(document()), before);
    QVERIFY(!document().canUndo());
}

QTEST_MAIN(TestStepEdits)
#include "tst_stepedits.moc"
