// The form list's context menu in the real window: Show in Page outlines a field or form over the
// page without the page noticing, follows it while the page moves, finds the very field that
// discovery listed, gives a message for a record the page no longer holds, and leaves a stuck
// page to the user; the copy items put the inspector's own texts on the clipboard.
#include "engine/WebView.h"
#include "evaluator/ScriptEvaluator.h"
#include "forms/FormSnippets.h"
#include "support/PageLoad.h"
#include "support/PopupMenus.h"
#include "support/Waits.h"
#include "support/WindowFixture.h"
#include "window/FormsTab.h"
#include "window/MainWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QWebEngineView>

using namespace std::chrono_literals;

namespace {

// What the page could tell about itself: its focus, its controls' state, its extents, the
// element that bears the outline's old name, and its own log of mutations, focus and selection.
QJsonObject pageState(WebView& web)
{
    return QJsonDocument::fromJson(
               JS(web, QStringLiteral(
                           "JSON.stringify({ active: document.activeElement.id,"
                           "  values: Array.from(document.querySelectorAll('input'), function (e) {"
                           "    return [e.value, e.checked, e.selectionStart, e.selectionEnd]; }),"
                           "  extents: [document.documentElement.scrollWidth,"
                           "            document.documentElement.scrollHeight],"
                           "  ownElement: document.getElementById('quilmarOutline') !== null,"
                           "  log: document.documentElement.dataset.log || '' })"))
                   .toUtf8())
        .object();
}

// The box of the element (or the union of the boxes of the elements) an expression yields, in the
// view's pixels (the tests run unzoomed), or an invalid one.
QRect boxOf(WebView& web, const QString& element)
{
    const QStringList box =
        JS(web,
           QStringLiteral("(function () { var e = (%1), all = Array.isArray(e) ? e : [e];"
                          "  var r = all.map(function (n) { return n.getBoundingClientRect(); });"
                          "  return [Math.min.apply(null, r.map(function (b) { return b.left; })),"
                          "          Math.min.apply(null, r.map(function (b) { return b.top; })),"
                          "          Math.max.apply(null, r.map(function (b) { return b.right; })),"
                          "          Math.max.apply(null, r.map(function (b) { return b.bottom; }))"
                          "         ].join(','); })()")
               .arg(element))
            .split(u',');
    if (box.size() != 4)
        return {};
    return QRect(QPoint(qRound(box[0].toDouble()), qRound(box[1].toDouble())),
                 QPoint(qRound(box[2].toDouble()) - 1, qRound(box[3].toDouble()) - 1));
}

// The outline drawn over the view, or null while none shows.
QWidget* outline(MainWindow& window)
{
    return window.web()->view()->findChild<QWidget*>(QStringLiteral("FieldOutline"));
}

// The note shown with the outline, or an empty text without one.
QString noteOf(QWidget* outline)
{
    const auto* note =
        outline ? outline->findChild<QLabel*>(QStringLiteral("OutlineNote")) : nullptr;
    return note && note->isVisible() ? note->text() : QString();
}

// Whether the outline stands around the element's box, a few pixels out.
bool around(QWidget* outline, const QRect& box)
{
    if (!outline || !outline->isVisible() || !box.isValid())
        return false;
    const QRect want = box.adjusted(-3, -3, 3, 3);
    const QRect got = outline->geometry();
    return qAbs(got.left() - want.left()) <= 1 && qAbs(got.top() - want.top()) <= 1 &&
           qAbs(got.right() - want.right()) <= 1 && qAbs(got.bottom() - want.bottom()) <= 1;
}

} // namespace

class TestShowInPage : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void outlinesWithoutThePageNoticing_data();
    void outlinesWithoutThePageNoticing();
    void formWithFieldsElsewhereOutlinesThem_data();
    void formWithFieldsElsewhereOutlinesThem();
    void outlineFollowsThePage_data();
    void outlineFollowsThePage();
    void reorderedGroupShowsTheListedField();
    void staleRecordGivesMessage_data();
    void staleRecordGivesMessage();
    void stuckPageAsksToWait();
    void copiesTheInspectorsTexts();

private:
    QMenu* rowMenu(int form, int element);
    bool showInPage(int form, int element);
    MainWindow& window() { return m_fixture->window(); }
    std::unique_ptr<WindowFixture> m_fixture;
};

void TestShowInPage::init()
{
    m_fixture = std::make_unique<WindowFixture>();
    QVERIFY(m_fixture->loadFixture("show-in-page.html"));
    m_fixture->showPage(MainWindow::FormsPage);
    QCOMPARE(window().page<FormsTab>().List()->topLevelItemCount(), 2);
}

void TestShowInPage::cleanup()
{
    if (QMenu* menu = openPopup())
        menu->close();
    m_fixture.reset();
}

// Opens the list's context menu on a row, as a right-click there does.
QMenu* TestShowInPage::rowMenu(int form, int element)
{
    QTreeWidget* list = window().page<FormsTab>().List();
    QTreeWidgetItem* row = list->topLevelItem(form);
    if (row && element >= 0)
        row = row->child(element);
    if (!row)
        return nullptr;
    list->scrollToItem(row);
    const QPoint at = list->visualItemRect(row).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &event);
    QMenu* menu = openPopup();
    return menu && menu->objectName() == u"ListContextMenu" ? menu : nullptr;
}

// Chooses Show in Page on a row.
bool TestShowInPage::showInPage(int form, int element)
{
    QMenu* menu = rowMenu(form, element);
    QAction* show = menu ? item(menu, "ShowInPage") : nullptr;
    if (!show || !show->isEnabled())
        return false;
    show->trigger();
    return true;
}

void TestShowInPage::outlinesWithoutThePageNoticing_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("element");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("scrolls");
    QTest::addColumn<QString>("note");

    const QString byForm = QStringLiteral("hidden field: showing its form");
    QTest::newRow("field in view")
        << 0 << 0 << "document.getElementById('first')" << false << QString();
    QTest::newRow("form in view") << 0 << -1 << "document.forms[0]" << false << QString();
    QTest::newRow("hidden field, by its form") << 0 << 3 << "document.forms[0]" << false << byForm;
    QTest::newRow("field far down")
        << 1 << 0 << "document.getElementById('distant')" << true << QString();
}

// The outline is a widget over the view: the page's DOM, layout, focus and selection stay as
// they were, and its own element of the outline's old name stays; only the scroll that brings
// the field into view shows.
void TestShowInPage::outlinesWithoutThePageNoticing()
{
    QFETCH(int, form);
    QFETCH(int, element);
    QFETCH(QString, target);
    QFETCH(bool, scrolls);
    QFETCH(QString, note);

    WebView& web = *window().web();
    const QJsonObject before = pageState(web);
    QVERIFY(before.value(u"ownElement").toBool());
    QVERIFY(showInPage(form, element));
    QCOMPARE(window().Tabs()->currentIndex(), int(MainWindow::WebsitePage));
    QVERIFY(m_fixture->notices.isEmpty());

    WAIT_VERIFY(around(outline(window()), boxOf(web, target)));
    QCOMPARE(noteOf(outline(window())), note);
    QVERIFY(outline(window())->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(JS(web, QStringLiteral("scrollY > 0")), scrolls ? u"true" : u"false");
    const QRect view = web.view()->rect();
    QVERIFY(view.contains(outline(window())->geometry().center()));
    QCOMPARE(pageState(web), before);

    WAIT_VERIFY_WITH_TIMEOUT(!outline(window()), 5000);
    QCOMPARE(pageState(web), before);
}

void TestShowInPage::outlineFollowsThePage_data()
{
    QTest::addColumn<QString>("move");
    QTest::newRow("page scrolled") << "scrollBy(0, 40)";
    QTest::newRow("field moved by the page")
        << "document.getElementById('first').style.marginLeft = '60px'";
    QTest::newRow("page grew above the field")
        << "document.body.prepend(Object.assign(document.createElement('div'),"
           " { style: 'height: 50px' }))";
}

void TestShowInPage::formWithFieldsElsewhereOutlinesThem_data()
{
    QTest::addColumn<int>("element");
    QTest::addColumn<QString>("note");
    QTest::newRow("the form") << -1 << QString();
    QTest::newRow("its hidden field") << 2 << "hidden field: showing its form";
}

// An empty form whose fields are tied to it from elsewhere is outlined around the fields that
// have a box, not as the form's own line of no height.
void TestShowInPage::formWithFieldsElsewhereOutlinesThem()
{
    QFETCH(int, element);
    QFETCH(QString, note);

    QVERIFY(m_fixture->loadFixture("tied-form.html"));
    m_fixture->showPage(MainWindow::WebsitePage);
    m_fixture->showPage(MainWindow::FormsPage);
    QCOMPARE(window().page<FormsTab>().List()->topLevelItemCount(), 1);
    WebView& web = *window().web();
    QCOMPARE(JS(web, QStringLiteral("document.forms[0].getBoundingClientRect().height")), u"0");
    QVERIFY(showInPage(0, element));
    const QString fields =
        QStringLiteral("[document.getElementById('given'), document.getElementById('family')]");
    WAIT_VERIFY(around(outline(window()), boxOf(web, fields)));
    QCOMPARE(noteOf(outline(window())), note);
    // It follows the fields.
    const QRect before = outline(window())->geometry();
    JS(web, QStringLiteral("document.getElementById('family').style.marginLeft = '90px', 1"));
    WAIT_VERIFY(outline(window()) && outline(window())->geometry() != before &&
                around(outline(window()), boxOf(web, fields)));
}

// While it shows, the outline stays around the field however the page moves it.
void TestShowInPage::outlineFollowsThePage()
{
    QFETCH(QString, move);

    WebView& web = *window().web();
    QVERIFY(showInPage(0, 0));
    const QString first = QStringLiteral("document.getElementById('first')");
    WAIT_VERIFY(around(outline(window()), boxOf(web, first)));
    const QRect before = outline(window())->geometry();
    JS(web, move);
    WAIT_VERIFY(outline(window()) && outline(window())->geometry() != before &&
                around(outline(window()), boxOf(web, first)));
}

// The page swaps the places of two fields of the same name and type: the record's own field is
// shown, where it is now.
void TestShowInPage::reorderedGroupShowsTheListedField()
{
    WebView& web = *window().web();
    JS(web, QStringLiteral("(function () { var small = document.getElementById('small');"
                           "  var large = document.getElementById('large');"
                           "  var smallLabel = small.parentNode, largeLabel = large.parentNode;"
                           "  largeLabel.prepend(small); smallLabel.prepend(large); })()"));
    QVERIFY(showInPage(0, 4)); // listed first: small
    WAIT_VERIFY(
        around(outline(window()), boxOf(web, QStringLiteral("document.getElementById('small')"))));
    QVERIFY(m_fixture->notices.isEmpty());
}

void TestShowInPage::staleRecordGivesMessage_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("element");

    QTest::newRow("field renamed") << "document.getElementById('second').name = 'other'" << 0 << 1;
    QTest::newRow("field of another type")
        << "document.getElementById('second').type = 'checkbox'" << 0 << 1;
    QTest::newRow("field removed") << "document.getElementById('distant').remove()" << 1 << 0;
    QTest::newRow("field replaced by its twin")
        << "document.getElementById('distant').replaceWith(document.createElement('input')),"
           "document.forms[1].elements[0].name = 'distant'"
        << 1 << 0;
    QTest::newRow("form renamed") << "document.forms[1].name = 'near'" << 1 << -1;
    QTest::newRow("form removed") << "document.forms[1].remove()" << 1 << -1;
}

void TestShowInPage::staleRecordGivesMessage()
{
    QFETCH(QString, change);
    QFETCH(int, form);
    QFETCH(int, element);

    JS(*window().web(), change + QStringLiteral(", 1"));
    QVERIFY(showInPage(form, element));
    QCOMPARE(m_fixture->notices,
             QStringList{QStringLiteral("This field is no longer on the page.")});
    QCOMPARE(window().Tabs()->currentIndex(), int(MainWindow::FormsPage));
    QVERIFY(!outline(window()));
}

// A page stuck in a script cannot say where the field is: the user is asked whether to wait for
// it, as after any question it leaves unanswered, and not told that the field is gone.
void TestShowInPage::stuckPageAsksToWait()
{
    WebView& web = *window().web();
    QVERIFY(startPageScript(web, QStringLiteral("for (;;) {}")));
    web.setEvaluationTimeout(500ms);
    QVERIFY(showInPage(0, 0));
    WAIT_COMPARE(m_fixture->dialogs().pageQuestions, 1);
    QVERIFY(m_fixture->notices.isEmpty());
    QVERIFY(!outline(window()));
    web.setEvaluationTimeout(WebView::DefaultEvaluationTimeout);
}

// Every row of the showcase page: one field's copies equal its snippets as the inspector shows
// them; a form's copies equal its fields' snippets, joined line by line.
void TestShowInPage::copiesTheInspectorsTexts()
{
    QVERIFY(m_fixture->loadFixture("showcase.html"));
    m_fixture->showPage(MainWindow::WebsitePage);
    m_fixture->showPage(MainWindow::FormsPage);
    QTreeWidget* list = window().page<FormsTab>().List();
    QCOMPARE(list->topLevelItemCount(), 2);
    QClipboard* clipboard = QGuiApplication::clipboard();

    const auto copied = [&](QMenu* menu, const char* name, const QString& expected) {
        QAction* copy = item(menu, name);
        if (!copy)
            return false;
        clipboard->setText(QStringLiteral("before"));
        if (copy->isEnabled() != !expected.isEmpty())
            return false;
        copy->trigger();
        return clipboard->text() == (expected.isEmpty() ? QStringLiteral("before") : expected);
    };
    for (int form = 0; form < list->topLevelItemCount(); ++form) {
        QStringList sets;
        QStringList gets;
        for (int element = 0; element < list->topLevelItem(form)->childCount(); ++element) {
            list->setCurrentItem(list->topLevelItem(form)->child(element));
            const QString set = window().page<FormsTab>().codeSet()->text();
            const QString get = window().page<FormsTab>().codeGet()->text();
            if (!set.isEmpty())
                sets.append(set);
            if (!get.isEmpty())
                gets.append(get);
            QMenu* menu = rowMenu(form, element);
            QVERIFY(menu);
            QVERIFY2(copied(menu, "CopySetSnippet", set), qPrintable(set));
            QVERIFY2(copied(menu, "CopyGetSnippet", get), qPrintable(get));
            menu->close();
        }
        QVERIFY(!sets.isEmpty());
        QMenu* menu = rowMenu(form, -1);
        QVERIFY(menu);
        // The set script fills the form in and sends it (its rule is tested on its own); the get
        // script is every field's get snippet in order.
        const FormList& forms = window().page<FormsTab>().forms();
        QVERIFY(
            copied(menu, "CopySetSnippets", formSnippets(*forms.at(form), forms, &Snippets::set)));
        QVERIFY(copied(menu, "CopyGetSnippets", gets.join(u'\n')));
        menu->close();
    }
}

QTEST_MAIN(TestShowInPage)
#include "tst_showinpage.moc"
