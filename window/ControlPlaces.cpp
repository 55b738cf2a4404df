/*
 * Keeps one table of control names with their page, designed rectangle, anchors and tab value, and
 * answers lookups and builds the tab order from it. controlPlace() finds a row by name, while
 * orderTabs() takes the rows of one page, sorts them by tab value and links the matching widgets
 * that accept the focus. Widgets are matched by object name, so they must exist under these names
 * before orderTabs() runs; one that is not found is left out of the chain.
 */
#include "window/ControlPlaces.h"

#include "window/TabIndex.h"

#include <QSplitter>
#include <QWidget>

#include <algorithm>

namespace {

using Anchors = AnchorLayout::Anchors;
constexpr Anchors kLeftTop = AnchorLayout::Left | AnchorLayout::Top;
constexpr Anchors kTopRight = AnchorLayout::Top | AnchorLayout::Right;
// Opposite edges together stretch a control, a single far edge moves it. If the reference grows by
// 100 in width, iURL (left, top, right) goes from 616 to 716 wide, while LoadButton (top, right)
// keeps its 80 and moves from x 760 to 860.
constexpr Anchors kLeftTopRight = kLeftTop | AnchorLayout::Right;
constexpr Anchors kAllEdges = kLeftTopRight | AnchorLayout::Bottom;
constexpr Anchors kLeftRightBottom =
    AnchorLayout::Left | AnchorLayout::Right | AnchorLayout::Bottom;
constexpr Anchors kLeftBottom = AnchorLayout::Left | AnchorLayout::Bottom;

// Adds `control` to `chain` when it takes the focus. A splitter takes none: it hands the focus to
// the controls in its panes, pane by pane.
void addFocusTakers(QWidget* control, std::vector<QWidget*>& chain, bool inPane = false)
{
    // A control that takes the focus ends the descent, so its inner widgets are not added
    // separately. Outside a splitter, one without a focus policy, such as a plain label, adds
    // nothing.
    if (control->focusPolicy() != Qt::NoFocus) {
        chain.push_back(control);
    } else if (auto* splitter = qobject_cast<QSplitter*>(control)) {
        for (int pane = 0; pane < splitter->count(); ++pane)
            addFocusTakers(splitter->widget(pane), chain, true);
    } else if (inPane) {
        // A plain widget in a pane may only group other controls, so its direct children are tried
        // in turn, in child order.
        for (QWidget* inside : control->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            addFocusTakers(inside, chain, true);
    }
}

} // namespace

const std::vector<ControlPlace>& controlPlaces()
{
    using namespace TabIndex;
    constexpr int window = ControlPlace::OnWindow;
    // Built on the first call and kept until the program ends, so references and pointers to its
    // rows stay valid. Row order matters where two rows of a page share a tab value.
    static const std::vector<ControlPlace> places{
        {"StaticText1", window, {20, 544, 840, 16}, kLeftRightBottom, 6},
        {"Tabs", window, {20, 14, 840, 526}, kAllEdges, 7},
        {"LoadButton", WebsitePage, {760, 55, 80, 20}, kTopRight, 0},
        {"iURL", WebsitePage, {132, 55, 616, 22}, kLeftTopRight, 1},
        {"ProgressBar1", WebsitePage, {40, 520, 280, 12}, kLeftBottom, 2},
        {"web", WebsitePage, {40, 89, 800, 429}, kAllEdges, 0},
        {"PopupURL", WebsitePage, {40, 55, 80, 20}, kLeftTop, 2},
        {"info", FormsPage, {38, 258, 804, 174}, kAllEdges, 0},
        {"List", FormsPage, {38, 59, 804, 187}, kLeftTopRight, 1},
        {"codeSet", FormsPage, {38, 444, 804, 22}, kLeftRightBottom, 2},
        {"Label1", FormsPage, {38, 512, 804, 20}, kLeftRightBottom, 3},
        {"codeGet", FormsPage, {38, 478, 804, 22}, kLeftRightBottom, 4},
        {"LinkList", LinksPage, {40, 55, 800, 477}, kAllEdges, 0},
        {"ImageList", ImagesPage, {40, 55, 800, 477}, kAllEdges, 0},
        {"HTMLText", HtmlPage, {40, 55, 800, 477}, kAllEdges, 0},
        {"Label2", SettingsPage, {40, 55, 195, 20}, kLeftTop, 0},
        {"UserAgent", SettingsPage, {40, 87, 800, 22}, kLeftTopRight, 1},
        {"Label3", SettingsPage, {40, 121, 484, 20}, kLeftTop, 2},
        {"StepTimeoutLabel", SettingsPage, {40, 153, 195, 20}, kLeftTop, 3},
        {"StepTimeout", SettingsPage, {240, 152, 80, 22}, kLeftTop, 4},
        {"RecordButton", ScriptPage, {40, 55, 80, 20}, kLeftTop, 0},
        {"PasteScriptButton", ScriptPage, {130, 55, 90, 20}, kLeftTop, 1},
        {"MakeVariablesButton", ScriptPage, {230, 55, 110, 20}, kLeftTop, 2},
        {"CopyScriptButton", ScriptPage, {650, 55, 100, 20}, kTopRight, 6},
        {"ClearScriptButton", ScriptPage, {760, 55, 80, 20}, kTopRight, 7},
        {"CheckScriptButton", ScriptPage, {350, 55, 70, 20}, kLeftTop, 3},
        {"PlayButton", ScriptPage, {430, 55, 70, 20}, kLeftTop, 4},
        {"StepButton", ScriptPage, {510, 55, 60, 20}, kLeftTop, 5},
        {"FixAllButton", ScriptPage, {580, 55, 60, 20}, kLeftTop, 5},
        {"ScriptSplitter", ScriptPage, {40, 87, 800, 423}, kAllEdges, 8},
        {"ScriptStatus", ScriptPage, {40, 515, 800, 17}, kLeftRightBottom, 10},
    };
    return places;
}

const ControlPlace& controlPlace(QStringView name)
{
    const std::vector<ControlPlace>& places = controlPlaces();
    const auto row = std::find_if(places.begin(), places.end(), [name](const ControlPlace& place) {
        return name == QLatin1StringView(place.name);
    });
    // The name must match a row exactly, including case; the assertion checks this only in builds
    // that have assertions enabled.
    Q_ASSERT_X(row != places.end(), "controlPlace", "a control without a place");
    return *row;
}

void orderTabs(const QWidget& container, int page)
{
    std::vector<const ControlPlace*> rows;
    for (const ControlPlace& place : controlPlaces()) {
        if (place.page == page)
            rows.push_back(&place);
    }
    // Stable, so equal tab values keep their table order: StepButton and FixAllButton both have 5,
    // and StepButton comes first.
    std::stable_sort(rows.begin(), rows.end(), [](const ControlPlace* a, const ControlPlace* b) {
        return a->tabValue < b->tabValue;
    });
    std::vector<QWidget*> chain;
    for (const ControlPlace* place : rows) {
        if (auto* control = container.findChild<QWidget*>(QLatin1StringView(place->name)))
            addFocusTakers(control, chain);
    }
    // Links neighbours pair by pair from the front, each call building on the one before. Starting
    // at 1 means that an empty chain or a single control needs no call.
    for (std::size_t at = 1; at < chain.size(); ++at)
        QWidget::setTabOrder(chain[at - 1], chain[at]);
}
