// Times Inspect Field on a page of 50 forms with 100 fields each (every 25th a select list of 100
// options): from the choice of the menu item to the field's row selected and painted, against the
// plain switch to Forms & Fields, whose fresh discovery it includes. Also times the right-click
// to the menu shown, which asks the page what lies under the pointer.
#include "engine/WebView.h"
#include "support/BenchWindow.h"
#include "window/FormsTab.h"
#include "window/MainWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QTextStream>
#include <QTreeWidget>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kForms = 50;
constexpr int kFields = 100;
constexpr int kRuns = 7;

QString fieldsPage()
{
    QString html;
    QTextStream out(&html);
    out << "<!DOCTYPE html><html><head><meta "
           "charset=\"utf-8\"><title>Fields</title></head><body>\n";
    for (int f = 0; f < kForms; ++f) {
        out << "<form name=\"form" << f << "\">\n";
        for (int e = 0; e < kFields; ++e) {
            if (e % 25 == 0) {
                out << "<select name=\"pick" << e << "\" id=\"f" << f << "e" << e << "\">";
                for (int o = 0; o < 100; ++o)
                    out << "<option value=\"v" << o << "\">Option " << o << "</option>";
                out << "</select>\n";
            } else {
                out << "<input name=\"field" << e << "\" id=\"f" << f << "e" << e << "\">\n";
            }
        }
        out << "</form>\n";
    }
    out << "</body></html>\n";
    return html;
}

// Scrolls the field into view and answers its centre in the view's coordinates.
QPoint fieldCentre(WebView& web, int form, int field)
{
    const QString body =
        QStringLiteral("var e = document.getElementById('f%1e%2'); e.scrollIntoView();"
                       "var r = e.getBoundingClientRect();"
                       "return Math.round(r.left + r.width / 2) + ',' + "
                       "Math.round(r.top + r.height / 2);")
            .arg(form)
            .arg(field);
    const QStringList xy = web.evaluate({body}).value(0).split(u',');
    return xy.size() == 2 ? QPoint(xy[0].toInt(), xy[1].toInt()) : QPoint();
}

QMenu* waitForMenu()
{
    QMenu* menu = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }, 10000);
    return shown ? menu : nullptr;
}

QAction* inspectItem(QMenu& menu)
{
    for (QAction* action : menu.actions()) {
        if (action->objectName() == u"InspectField")
            return action;
    }
    return nullptr;
}

} // namespace

int main(int argc, char* argv[])
{
    const auto app = benchApplication(argc, argv);
    BenchWindow bench;
    MainWindow& window = bench.window();
    if (!bench.openPage(QStringLiteral("fields.html"), fieldsPage()))
        return 1;
    QTabWidget* tabs = window.Tabs();
    std::vector<double> menuShown;
    std::vector<double> rowShown;
    std::vector<double> plainSwitch;
    bool allFound = true;
    for (int run = 0; run < kRuns; ++run) {
        // A different field each run, the last ones of the page among them.
        const int form = kForms - 1 - run * 7;
        const int field = kFields - 1 - run * 13;
        tabs->setCurrentIndex(MainWindow::WebsitePage);
        QCoreApplication::processEvents();
        const QPoint at = fieldCentre(*window.web(), form, field);

        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(window.web()->view()->focusProxy(), Qt::RightButton, {}, at);
        QMenu* menu = waitForMenu();
        menuShown.push_back(msSince(clock));
        QAction* inspect = menu ? inspectItem(*menu) : nullptr;
        if (!inspect) {
            std::fprintf(stderr, "no Inspect Field item for form %d field %d\n", form, field);
            allFound = false;
            break;
        }
        clock.restart();
        inspect->trigger();
        menu->close();
        QCoreApplication::processEvents(); // the list laid out and painted
        rowShown.push_back(msSince(clock));
        QTreeWidgetItem* row = window.page<FormsTab>().List()->currentItem();
        allFound = allFound && row && row->parent() &&
                   window.page<FormsTab>().List()->indexOfTopLevelItem(row->parent()) == form &&
                   row->parent()->indexOfChild(row) == field;

        tabs->setCurrentIndex(MainWindow::WebsitePage);
        QCoreApplication::processEvents();
        clock.restart();
        tabs->setCurrentIndex(MainWindow::FormsPage);
        QCoreApplication::processEvents();
        plainSwitch.push_back(msSince(clock));
    }
    if (!allFound)
        return 1;
    const double row = median(rowShown);
    const double plain = median(plainSwitch);
    std::printf("5,000 fields, 20,000 options (median of %d)\n", kRuns);
    std::printf("  right-click to menu shown: %.1f ms\n", median(menuShown));
    std::printf("  Inspect Field chosen to row shown: %.1f ms\n", row);
    std::printf("  plain switch to Forms & Fields: %.1f ms\n", plain);
    std::printf("RESULT inspect_row_ms=%.1f switch_ms=%.1f ratio=%.2f menu_ms=%.1f\n", row, plain,
                row / plain, median(menuShown));
    return 0;
}
