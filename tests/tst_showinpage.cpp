// The form list's context menu in the real window: Show in Page outlines a field or form on the
// page without the page noticing, a record the page no longer matches gets a message, and the
// copy items put the inspector's own texts on the clipboard.
#include "engine/WebView.h"
#include "evaluator/ScriptEvaluator.h"
#include "support/PopupMenus.h"
#include "support/WindowFixture.h"
#include "window/MainWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

// What the page could tell about itself: its focus, its controls' state, its own event log.
QString pageState(WebView& web)
{
    return JS(web, QStringLiteral(
                       "JSON.stringify({ active: document.activeElement.id,"
                       "  values: Array.from(document.querySelectorAll('input'), function (e) {"
                       "    return [e.value, e.checked, e.selectionStart, e.selectionEnd]; }),"
                       "  log: document.documentElement.dataset.log })"));
}

QString logOf(const QString& state)
{
    return QJsonDocument::fromJson(state.toUtf8()).object().value(u"log").toString();
}

// The outline's box and style and the target's box, in the viewport, or empty while none shows.
QJsonObject outlineAndTarget(WebView& web, const QString& target)
{
    const QString answer =
        JS(web, QStringLiteral(
                    "(function () {"
                    "  var outline = document.querySelector('quilmar-outline');"
                    "  if (!outline) return '';"
                    "  var o = outline.getBoundingClientRect(), t = (%1).getBoundingClientRect();"
                    "  var style = getComputedStyle(outline);"
                    "  return JSON.stringify({ dLeft: o.left - t.left, dTop: o.top - t.top,"
                    "    dRight: o.right - t.right, dBottom: o.bottom - t.bottom,"
                    "    inView: t.top >= 0 && t.bottom <= innerHeight,"
                    "    pointerEvents: style.pointerEvents, position: style.position,"
                    "    scrollY: scrollY });"
                    "})()")
                    .arg(target));
    return QJsonDocument::fromJson(answer.toUtf8()).object();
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
    void staleRecordGivesMessage_data();
    void staleRecordGivesMessage();
    void copiesTheInspectorsTexts();

private:
    QMenu* rowMenu(int form, int element);
    MainWindow& window() { return m_fixture->window(); }
    std::unique_ptr<WindowFixture> m_fixture;
};

void TestShowInPage::init()
{
    m_fixture = std::make_unique<WindowFixture>();
    QVERIFY(m_fixture->loadFixture("show-in-page.html"));
    m_fixture->showPage(MainWindow::FormsPage);
    QCOMPARE(window().List()->topLevelItemCount(), 2);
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
    QTreeWidget* list = window().List();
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

void TestShowInPage::outlinesWithoutThePageNoticing_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("element");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("scrolls");

    QTest::newRow("field in view") << 0 << 0 << "document.getElementById('first')" << false;
    QTest::newRow("form in view") << 0 << -1 << "document.forms[0]" << false;
    QTest::newRow("field far down") << 1 << 0 << "document.getElementById('distant')" << true;
}

void TestShowInPage::outlinesWithoutThePageNoticing()
{
    QFETCH(int, form);
    QFETCH(int, element);
    QFETCH(QString, target);
    QFETCH(bool, scrolls);

    WebView& web = *window().web();
    const QString before = pageState(web);
    QMenu* menu = rowMenu(form, element);
    QVERIFY(menu);
    QAction* show = item(menu, "ShowInPage");
    QVERIFY(show && show->isEnabled());
    show->trigger();
    QCOMPARE(window().Tabs()->currentIndex(), int(MainWindow::WebsitePage));
    QVERIFY(m_fixture->notices.isEmpty());

    QJsonObject shown;
    QTRY_VERIFY(!(shown = outlineAndTarget(web, target)).isEmpty());
    // Around the target, a few pixels out, in view; clicks go through it.
    for (const char* edge : {"dLeft", "dTop"})
        QVERIFY2(qAbs(shown.value(QLatin1StringView(edge)).toDouble() + 3) < 1, edge);
    for (const char* edge : {"dRight", "dBottom"})
        QVERIFY2(qAbs(shown.value(QLatin1StringView(edge)).toDouble() - 3) < 1, edge);
    QVERIFY(shown.value(u"inView").toBool());
    QCOMPARE(shown.value(u"pointerEvents").toString(), QStringLiteral("none"));
    QCOMPARE(shown.value(u"position").toString(), QStringLiteral("absolute"));
    QCOMPARE(shown.value(u"scrollY").toDouble() > 0, scrolls);

    QTRY_VERIFY_WITH_TIMEOUT(outlineAndTarget(web, target).isEmpty(), 5000);
    const QString after = pageState(web);
    // The page saw the outline come and go, and nothing else.
    QCOMPARE(logOf(after), logOf(before) + QStringLiteral(" added:QUILMAR-OUTLINE "
                                                          "removed:QUILMAR-OUTLINE"));
    QCOMPARE(QJsonDocument::fromJson(after.toUtf8()).object().value(u"active"),
             QJsonDocument::fromJson(before.toUtf8()).object().value(u"active"));
    QCOMPARE(QJsonDocument::fromJson(after.toUtf8()).object().value(u"values"),
             QJsonDocument::fromJson(before.toUtf8()).object().value(u"values"));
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
    QTest::newRow("form renamed") << "document.forms[1].name = 'near'" << 1 << -1;
    QTest::newRow("form removed") << "document.forms[1].remove()" << 1 << -1;
}

void TestShowInPage::staleRecordGivesMessage()
{
    QFETCH(QString, change);
    QFETCH(int, form);
    QFETCH(int, element);

    WebView& web = *window().web();
    JS(web, change + QStringLiteral(", 1"));
    QMenu* menu = rowMenu(form, element);
    QVERIFY(menu);
    item(menu, "ShowInPage")->trigger();
    QCOMPARE(m_fixture->notices,
             QStringList{QStringLiteral("This field is no longer on the page.")});
    QCOMPARE(window().Tabs()->currentIndex(), int(MainWindow::FormsPage));
    QCOMPARE(JS(web, QStringLiteral("document.querySelector('quilmar-outline') === null")),
             QStringLiteral("true"));
}

// Every row of the showcase page: one field's copies equal its snippets as the inspector shows
// them; a form's copies equal its fields' snippets, joined line by line.
void TestShowInPage::copiesTheInspectorsTexts()
{
    QVERIFY(m_fixture->loadFixture("showcase.html"));
    m_fixture->showPage(MainWindow::WebsitePage);
    m_fixture->showPage(MainWindow::FormsPage);
    QTreeWidget* list = window().List();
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
            const QString set = window().codeSet()->text();
            const QString get = window().codeGet()->text();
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
        QVERIFY(copied(menu, "CopySetSnippets", sets.join(u'\n')));
        QVERIFY(copied(menu, "CopyGetSnippets", gets.join(u'\n')));
        menu->close();
    }
}

QTEST_MAIN(TestShowInPage)
#include "tst_showinpage.moc"
