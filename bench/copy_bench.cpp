// Copy Set Snippets on a form row of the form list: from the right-click to the whole form's
// script on the clipboard, for a form of 5,000 fields and one of 50,000. The work should grow
// with the form, so the larger one should take about ten times as long, not a hundred.
#include "forms/FormRows.h"
#include "forms/myForm.h"
#include "support/BenchWindow.h"
#include "window/FieldListMenu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QMenu>
#include <QTreeWidget>

#include <cstdio>

namespace {

constexpr int kRuns = 5;

// Mostly unique names, every tenth one equal to the one before but for letter case, in the
// types that have snippets.
std::shared_ptr<myForm> largeForm(int fields)
{
    const QStringList types{QStringLiteral("text"),       QStringLiteral("checkbox"),
                            QStringLiteral("select-one"), QStringLiteral("hidden"),
                            QStringLiteral("radio"),      QStringLiteral("textarea")};
    auto form = std::make_shared<myForm>();
    form->name = QStringLiteral("large");
    for (int i = 0; i < fields; ++i) {
        auto field = std::make_shared<myInput>();
        field->index = i;
        field->name =
            i % 10 == 9 ? QStringLiteral("Field%1").arg(i - 1) : QStringLiteral("field%1").arg(i);
        field->type = types[i % types.size()];
        form->inputs.push_back(std::move(field));
    }
    return form;
}

// The median time from the right-click on the form's row to its script on the clipboard; a
// negative time when the menu or its item did not show or the clipboard stayed short.
double rightClickAndCopy(int fields)
{
    const FormList forms{largeForm(fields)};
    QTreeWidget list;
    list.resize(600, 400);
    list.addTopLevelItem(FormRows::formRow(forms.front()));
    FieldListMenu menus(list, [&forms]() -> const FormList& { return forms; });
    list.show();
    QCoreApplication::processEvents();

    const QPoint at = list.visualItemRect(list.topLevelItem(0)).center();
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        QGuiApplication::clipboard()->clear();
        QElapsedTimer clock;
        clock.start();
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, list.viewport()->mapToGlobal(at));
        QApplication::sendEvent(list.viewport(), &click);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QAction* copy =
            menu ? menu->findChild<QAction*>(QStringLiteral("CopySetSnippets")) : nullptr;
        if (!copy)
            return -1;
        copy->trigger();
        menu->close();
        const qsizetype copied = QGuiApplication::clipboard()->text().size();
        times.push_back(msSince(clock));
        if (copied < qsizetype(fields) * 40)
            return -1;
        QCoreApplication::processEvents();
    }
    return median(times);
}

} // namespace

int main(int argc, char* argv[])
{
    const auto app = benchApplication(argc, argv);
    const double small = rightClickAndCopy(5000);
    const double large = rightClickAndCopy(50000);
    if (small < 0 || large < 0) {
        std::fprintf(stderr, "the menu, its copy item or the copied script was missing\n");
        return 1;
    }
    const double ratio = large / (10 * small);
    std::printf("right-click and Copy Set Snippets (median of %d)\n", kRuns);
    std::printf("  5,000 fields: %.1f ms\n", small);
    std::printf("  50,000 fields: %.1f ms\n", large);
    std::printf("RESULT copy_5k_ms=%.1f copy_50k_ms=%.1f copy_50k_ratio=%.2f\n", small, large,
                ratio);
    return 0;
}
