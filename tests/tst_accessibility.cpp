// The window as assistive technology sees it: every control the keyboard can reach has a name.
#include "engine/WebView.h"
#include "support/WindowFixture.h"
#include "window/MainWindow.h"
#include "window/WebsiteTab.h"

#include <QAccessible>
#include <QComboBox>
#include <QTest>
#include <QWebEngineView>

namespace {

// What assistive technology calls the control. On Linux and macOS Qt gives a non-editable combo
// box its current row as its name; there its own name reaches other platforms only.
QString spokenName(QAccessibleInterface* node)
{
    QString name = node->text(QAccessible::Name).trimmed();
    if (node->role() == QAccessible::ComboBox)
        if (auto* widget = qobject_cast<QWidget*>(node->object()))
            name = widget->accessibleName();
    return name;
}

// The focusable controls below `node`, and those without a name, by object name. The web view
// takes the focus into the page; the page inside it is the page's own business, so the walk
// names the view and does not enter it.
void collectNameless(QAccessibleInterface* node, const QObject* pageView, QStringList& nameless,
                     QStringList& focusable)
{
    if (!node || !node->isValid())
        return;
    const QObject* object = node->object();
    QString name = object ? object->objectName() : QString();
    if (name.isEmpty() && object)
        name = QLatin1StringView(object->metaObject()->className());
    if (node->state().focusable || object == pageView) {
        focusable.append(name);
        if (spokenName(node).isEmpty())
            nameless.append(name);
    }
    if (object == pageView)
        return;
    for (int i = 0; i < node->childCount(); ++i)
        collectNameless(node->child(i), pageView, nameless, focusable);
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT
private slots:
    void everyFocusableControlHasAName();
};

void TestAccessibility::everyFocusableControlHasAName()
{
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    QCOMPARE(window.page<WebsiteTab>().PopupURL()->count(),
             0); // an empty history: the pop-up has no text to show

    QStringList nameless;
    QStringList focusable;
    collectNameless(QAccessible::queryAccessibleInterface(&window), window.web()->view(), nameless,
                    focusable);
    QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join(u", ")));
    // The walk reached the controls of every page, shown or not.
    for (const char* control :
         {"iURL", "PopupURL", "LoadButton", "List", "info", "codeSet", "codeGet", "LinkList",
          "ImageList", "HTMLText", "UserAgent", "QWebEngineView"})
        QVERIFY2(focusable.contains(QLatin1StringView(control)), control);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
