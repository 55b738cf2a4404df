// How the Script page lays itself out in the real window: the step list, the line of details of
// the selected step and the value list as the window grows; the details line showing a reason
// whole that its column cuts off; the user's column widths and pane sizes kept in the preference
// file from one start to the next.
#include "script/ScriptReader.h"
#include "support/Waits.h"
#include "support/WindowFixture.h"
#include "window/DetailsLine.h"
#include "window/MainWindow.h"
#include "window/ScriptTab.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

constexpr int CheckColumn = 4;

QList<int> columnWidths(const QTreeWidget* list)
{
    QList<int> widths;
    for (int column = 0; column < list->columnCount(); ++column)
        widths << list->header()->sectionSize(column);
    return widths;
}

// Drags the splitter's handle between its panes `by` pixels down, as the user does.
void dragHandle(QSplitter* splitter, int by)
{
    QSplitterHandle* handle = splitter->handle(1);
    const QPoint start = handle->rect().center();
    const QPoint end = start + QPoint(0, by);
    QTest::mousePress(handle, Qt::LeftButton, {}, start);
    QMouseEvent move(QEvent::MouseMove, end, handle->mapToGlobal(end), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &move);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, end);
}

// The controls that Tab reaches after `from`, as many as `count`.
QStringList tabbedAfter(QWidget* from, int count)
{
    QStringList names;
    for (QWidget* next = from->nextInFocusChain(); next != from && names.size() < count;
         next = next->nextInFocusChain()) {
        if (next->focusPolicy() & Qt::TabFocus && next->isVisibleTo(from->window()))
            names << next->objectName();
    }
    return names;
}

} // namespace

class TestScriptLayout : public QObject
{
    Q_OBJECT
private slots:
    void panesGrowWithTheWindow();
    void detailsShowTheWholeReason();
    void widthsAndPanesKeptFromOneStartToTheNext();
};

// The step list takes most of the height the window gains, the value list some, and the details
// line between them stays as tall as its text. Tab reaches them in that order.
void TestScriptLayout::panesGrowWithTheWindow()
{
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    fixture.showPage(MainWindow::ScriptPage);
    const ScriptTab& tab = window.page<ScriptTab>();
    WAIT_COMPARE(window.centralWidget()->size(), MainWindow::DesignedSize);
    const int steps = tab.StepList()->height();
    const int details = tab.StepDetails()->height();
    const int values = tab.ValueList()->height();
    QVERIFY(details > 0 && details < steps);

    window.resize(window.size() + QSize(0, 200));
    WAIT_COMPARE(window.centralWidget()->size(), MainWindow::DesignedSize + QSize(0, 200));
    WAIT_COMPARE(tab.StepList()->height() - steps + tab.ValueList()->height() - values, 200);
    const int stepsGrew = tab.StepList()->height() - steps;
    const int valuesGrew = tab.ValueList()->height() - values;
    QVERIFY2(stepsGrew > 2 * valuesGrew && valuesGrew > 20,
             qPrintable(u"steps grew %1, values %2"_s.arg(stepsGrew).arg(valuesGrew)));
    QCOMPARE(tab.StepDetails()->height(), details);
    // One under the other, in that order.
    const auto top = [&tab](const QWidget* pane) {
        return pane->mapTo(tab.ScriptSplitter(), QPoint()).y();
    };
    QVERIFY(top(tab.StepList()) + tab.StepList()->height() <= top(tab.StepDetails()));
    QVERIFY(top(tab.StepDetails()) + details <= top(tab.ValueList()));

    // Tab goes from the buttons through the panes in their order.
    QCOMPARE(tabbedAfter(tab.ClearScriptButton(), 3),
             QStringList({u"StepList"_s, u"StepDetails"_s, u"ValueList"_s}));
}

// After Check, the selected step keeps its selection and the details line shows its field and
// the whole reason its Check column cuts off; a type is named with the article its sound takes.
// A secret value, named in the reason by its variable, never shows. The Edit menu copies the text
// and cannot change it.
void TestScriptLayout::detailsShowTheWholeReason()
{
    WindowFixture fixture;
    QVERIFY(fixture.loadFixture("step-details.html"));
    fixture.showPage(MainWindow::ScriptPage);
    ScriptTab& tab = fixture.window().page<ScriptTab>();
    ReadScript read = readScript(uR"(
QEV( "WebView.SetFormInputValue" ; $WebViewerRef; "subscription"; "email"; "ann@example.org" )
QEV( "WebView.SetFormSelectValue" ; $WebViewerRef; "subscription"; "plan"; $password )
)"_s);
    QCOMPARE(read.rows.size(), std::size_t(2));
    std::get<StepRow>(read.rows[0]).field = uR"(field "email" (email))"_s;
    tab.document().append(std::move(read.rows));
    QTreeWidget* values = tab.ValueList();
    QCOMPARE(values->topLevelItemCount(), 1);
    values->topLevelItem(0)->setText(1, u"hunter2-secret"_s);

    QTreeWidget* list = tab.StepList();
    DetailsLine* details = tab.StepDetails();
    list->setCurrentItem(list->topLevelItem(1));
    QCOMPARE(details->toPlainText(), QString()); // nothing checked, no field known
    tab.CheckScriptButton()->click();

    const QString reason =
        uR"(fails: no option has the value of $password (values: "monthly-subscription-with-the-printed-magazine", "quarterly-subscription-with-the-printed-magazine", "yearly-subscription-with-the-printed-magazine", "monthly-subscription-to-the-digital-edition-only", "yearly-subscription-to-the-digital-edition-only", …))"_s;
    WAIT_COMPARE(list->topLevelItem(1)->text(CheckColumn), reason);
    QVERIFY(list->topLevelItem(1)->isSelected());
    // Check names the field the step reaches, as the recorder would have.
    QCOMPARE(details->toPlainText(), u"Field: plan\nCheck: "_s + reason);
    QVERIFY(list->fontMetrics().horizontalAdvance(reason) >
            list->header()->sectionSize(CheckColumn));
    // Whole: wrapped to the line's width, without a line to scroll to.
    WAIT_COMPARE(details->verticalScrollBar()->maximum(), 0);
    QVERIFY(details->document()->lineCount() < 2 ||
            details->document()->size().height() <= details->viewport()->height());
    QVERIFY(details->isReadOnly());
    QVERIFY(!details->toPlainText().contains(u"hunter2"_s));

    list->setCurrentItem(list->topLevelItem(0));
    // Check names the field the step reaches, in place of what the row said of it.
    const QString shown = u"Field: email\n"
                          u"Check: fails: an email field has nothing the host's functions set"_s;
    QCOMPARE(details->toPlainText(), shown);

    // The Edit menu copies from it, and changes nothing in it.
    MainWindow& window = fixture.window();
    window.activateWindow();
    details->setFocus();
    WAIT_COMPARE(QApplication::focusWidget(), details);
    QGuiApplication::clipboard()->setText(u"before"_s);
    window.EditSelectAll()->trigger();
    window.EditCopy()->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), shown);
    for (QAction* edit : {window.EditClear(), window.EditCut(), window.EditPaste()})
        edit->trigger();
    QCOMPARE(details->toPlainText(), shown);
}

// The widths the user gives the step list's columns and the sizes of the panes come back in the
// next window over the same preference file; meanwhile the columns keep their proportions as
// the window grows.
void TestScriptLayout::widthsAndPanesKeptFromOneStartToTheNext()
{
    QTemporaryDir folder;
    const QString prefs = folder.filePath(u"Quilmar.pref"_s);
    QList<int> widths;
    QList<int> sizes;
    {
        WindowFixture first(prefs);
        MainWindow& window = first.window();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        first.showPage(MainWindow::ScriptPage);
        QTreeWidget* list = window.page<ScriptTab>().StepList();
        QSplitter* splitter = window.page<ScriptTab>().ScriptSplitter();
        WAIT_COMPARE(window.centralWidget()->size(), MainWindow::DesignedSize);
        const QList<int> made = columnWidths(list);
        const QList<int> madeSizes = splitter->sizes();
        list->header()->resizeSection(1, 300); // as dragging the column's edge does
        list->header()->resizeSection(2, 150);
        dragHandle(splitter, -60);
        widths = columnWidths(list);
        sizes = splitter->sizes();
        QCOMPARE(widths[1], 300);
        QCOMPARE(sizes, QList<int>({madeSizes[0] - 60, madeSizes[1] + 60}));
        QVERIFY(widths != made);

        const int wide = list->viewport()->width();
        window.resize(window.size() + QSize(200, 0));
        WAIT_VERIFY(list->viewport()->width() > wide);
        WAIT_VERIFY(
            std::abs(list->header()->sectionSize(1) - 300 * list->viewport()->width() / wide) <= 1);
    }
    WindowFixture second(prefs);
    QVERIFY(QTest::qWaitForWindowExposed(&second.window()));
    second.showPage(MainWindow::ScriptPage);
    WAIT_COMPARE(columnWidths(second.window().page<ScriptTab>().StepList()), widths);
    WAIT_COMPARE(second.window().page<ScriptTab>().ScriptSplitter()->sizes(), sizes);
}

QTEST_MAIN(TestScriptLayout)
#include "tst_scriptlayout.moc"
