// The window's controls: kind, place, anchoring, tab order, visibility and contents of each.
#include "window/MainWindow.h"

#include "engine/WebView.h"
#include "window/AnchorLayout.h"
#include "window/ColumnShares.h"
#include "window/LongLines.h"
#include "window/LongTextDelegate.h"
#include "window/RecorderPage.h"
#include "window/TabPages.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QWebEngineView>

#include <limits>
#include <map>

namespace {

using Anchors = AnchorLayout::Anchors;
constexpr Anchors kLeftTop = AnchorLayout::Left | AnchorLayout::Top;
constexpr Anchors kTopRight = AnchorLayout::Top | AnchorLayout::Right;
constexpr Anchors kLeftTopRight = kLeftTop | AnchorLayout::Right;
constexpr Anchors kAllEdges = kLeftTopRight | AnchorLayout::Bottom;
constexpr Anchors kLeftRightBottom =
    AnchorLayout::Left | AnchorLayout::Right | AnchorLayout::Bottom;
constexpr Anchors kLeftBottom = AnchorLayout::Left | AnchorLayout::Bottom;

QFont systemFont()
{
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont);
}

QFont smallSystemFont()
{
    return QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont);
}

QFont courierFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(12);
    return font;
}

QTreeWidget* makeList(QWidget* parent, const QStringList& headings, QList<int> percents)
{
    auto* list = new QTreeWidget(parent);
    list->setColumnCount(int(headings.size()));
    list->setHeaderLabels(headings);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setDragEnabled(false);
    list->setSortingEnabled(false);
    list->header()->setSectionResizeMode(QHeaderView::Interactive);
    list->header()->setStretchLastSection(true);
    list->setItemDelegate(new LongTextDelegate(list));
    new ColumnShares(list, std::move(percents));
    return list;
}

QLineEdit* makeField(QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setFont(systemFont());
    // No length limit: Qt's default of 32767 would cut a long address or a snippet for a long name
    // without a sign, and the cut text would be loaded, stored or pasted as if it were whole.
    field->setMaxLength(std::numeric_limits<int>::max());
    return field;
}

QLabel* makeLabel(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setFont(systemFont());
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

} // namespace

void MainWindow::createControls(const QString& copyright)
{
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("content"));
    setCentralWidget(content);
    auto* windowAnchors = new AnchorLayout(content, content, DesignedSize);

    // Tab order numbers of each container; equal numbers keep creation order.
    std::map<QWidget*, std::multimap<int, QWidget*>> tabOrder;
    QList<QWidget*> pages;
    QList<AnchorLayout*> pageAnchors;
    auto placeIn = [&](QWidget* container, AnchorLayout* layout, QWidget* control, const char* name,
                       QRect rect, Anchors anchors, int order) {
        control->setObjectName(QLatin1StringView(name));
        layout->add(control, rect, anchors);
        tabOrder[container].emplace(order, control);
    };
    auto placeOnWindow = [&](QWidget* control, const char* name, QRect rect, Anchors anchors,
                             int order) {
        placeIn(content, windowAnchors, control, name, rect, anchors, order);
    };
    auto place = [&](QWidget* control, const char* name, Page page, QRect rect, Anchors anchors,
                     int order) {
        placeIn(pages[page], pageAnchors[page], control, name, rect, anchors, order);
    };

    m_StaticText1 = new QLabel(copyright, content);
    m_StaticText1->setFont(smallSystemFont());
    m_StaticText1->setAlignment(Qt::AlignCenter);
    m_StaticText1->setTextInteractionFlags(Qt::NoTextInteraction);
    QPalette copyrightColours = m_StaticText1->palette();
    copyrightColours.setColor(QPalette::WindowText, Qt::black);
    m_StaticText1->setPalette(copyrightColours);
    placeOnWindow(m_StaticText1, "StaticText1", {20, 544, 840, 16}, kLeftRightBottom, 6);

    m_Tabs = new QTabWidget(content);
    m_Tabs->setFont(systemFont());
    for (int value = 0; const TabPage* row = tabPage(value); ++value) {
        auto* page = new QWidget;
        m_Tabs->addTab(page, row->caption);
        pages.append(page);
        pageAnchors.append(new AnchorLayout(page, content, DesignedSize));
    }
    m_Tabs->setCurrentIndex(WebsitePage);
    placeOnWindow(m_Tabs, "Tabs", {20, 14, 840, 526}, kAllEdges, 7);

    m_LoadButton = new QPushButton(QStringLiteral("Load"), pages[WebsitePage]);
    m_LoadButton->setAutoDefault(false);
    m_LoadButton->setDefault(false);
    place(m_LoadButton, "LoadButton", WebsitePage, {760, 55, 80, 20}, kTopRight, 0);

    m_iURL = makeField(pages[WebsitePage]);
    place(m_iURL, "iURL", WebsitePage, {132, 55, 616, 22}, kLeftTopRight, 1);

    m_ProgressBar1 = new QProgressBar(pages[WebsitePage]);
    m_ProgressBar1->setRange(0, 100);
    m_ProgressBar1->setValue(0);
    m_ProgressBar1->setTextVisible(false);
    place(m_ProgressBar1, "ProgressBar1", WebsitePage, {40, 520, 280, 12}, kLeftBottom, 2);

    m_web = new WebView(pages[WebsitePage]);
    place(m_web, "web", WebsitePage, {40, 89, 800, 429}, kAllEdges, 0);

    m_info =
        makeList(pages[FormsPage], {QStringLiteral("Field Name"), QStringLiteral("Detail")}, {});
    m_info->setVisible(false);
    place(m_info, "info", FormsPage, {38, 258, 804, 174}, kAllEdges, 0);

    m_List =
        makeList(pages[FormsPage],
                 {QStringLiteral("Form Name"), QStringLiteral("Index"), QStringLiteral("Type")},
                 {40, 20, 40});
    m_List->setRootIsDecorated(true);
    m_List->setVisible(false);
    place(m_List, "List", FormsPage, {38, 59, 804, 187}, kLeftTopRight, 1);

    m_codeSet = makeField(pages[FormsPage]);
    m_codeSet->setVisible(false);
    place(m_codeSet, "codeSet", FormsPage, {38, 444, 804, 22}, kLeftRightBottom, 2);

    m_LinkList =
        makeList(pages[LinksPage], {QStringLiteral("Index"), QStringLiteral("Link")}, {10});
    m_LinkList->setContextMenuPolicy(Qt::CustomContextMenu);
    m_LinkList->setVisible(false);
    place(m_LinkList, "LinkList", LinksPage, {40, 55, 800, 477}, kAllEdges, 0);

    m_ImageList = makeList(pages[ImagesPage],
                           {QStringLiteral("Index"), QStringLiteral("Link"), QStringLiteral("Alt"),
                            QStringLiteral("Size")},
                           {10});
    m_ImageList->setVisible(false);
    place(m_ImageList, "ImageList", ImagesPage, {40, 55, 800, 477}, kAllEdges, 0);

    m_HTMLText = new QPlainTextEdit(pages[HtmlPage]);
    m_HTMLText->setFont(courierFont());
    m_HTMLText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Wrapping at word boundaries looks ahead to the next space for every screen line, so one line
    // of minified source without spaces took time growing with the square of its length (a
    // megabyte froze the window for half a minute). Breaking anywhere is linear and keeps the
    // text whole; a source view loses little by it.
    m_HTMLText->setWordWrapMode(QTextOption::WrapAnywhere);
    m_HTMLText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_HTMLText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    keepLongLinesLaidOut(*m_HTMLText);
    place(m_HTMLText, "HTMLText", HtmlPage, {40, 55, 800, 477}, kAllEdges, 0);

    m_Label1 =
        makeLabel(pages[FormsPage], QStringLiteral("Please replace $WebviewerRef with the name of "
                                                   "your webviewer and $Value with some value."));
    place(m_Label1, "Label1", FormsPage, {38, 512, 804, 20}, kLeftRightBottom, 3);

    m_codeGet = makeField(pages[FormsPage]);
    m_codeGet->setVisible(false);
    place(m_codeGet, "codeGet", FormsPage, {38, 478, 804, 22}, kLeftRightBottom, 4);

    m_PopupURL = new QComboBox(pages[WebsitePage]);
    m_PopupURL->setFont(systemFont());
    m_PopupURL->setCurrentIndex(0);
    place(m_PopupURL, "PopupURL", WebsitePage, {40, 55, 80, 20}, kLeftTop, 2);

    m_Label2 = makeLabel(pages[SettingsPage], QStringLiteral("Overwrite user agent:"));
    place(m_Label2, "Label2", SettingsPage, {40, 55, 195, 20}, kLeftTop, 0);

    m_UserAgent = makeField(pages[SettingsPage]);
    place(m_UserAgent, "UserAgent", SettingsPage, {40, 87, 800, 22}, kLeftTopRight, 1);

    m_Label3 =
        makeLabel(pages[SettingsPage],
                  QStringLiteral("Default is empty to use whatever the system things is correct."));
    place(m_Label3, "Label3", SettingsPage, {40, 121, 484, 20}, kLeftTop, 2);

    m_RecordButton = new QPushButton(pages[ScriptPage]);
    place(m_RecordButton, "RecordButton", ScriptPage, {40, 55, 80, 20}, kLeftTop, 0);

    m_StepList = makeList(
        pages[ScriptPage],
        {QStringLiteral("Step"), QStringLiteral("Field"), QStringLiteral("Snippet")}, {5, 25});
    place(m_StepList, "StepList", ScriptPage, {40, 87, 800, 445}, kAllEdges, 1);

    m_CopyScriptButton = new QPushButton(QStringLiteral("Copy Script"), pages[ScriptPage]);
    place(m_CopyScriptButton, "CopyScriptButton", ScriptPage, {650, 55, 100, 20}, kTopRight, 2);

    m_ClearScriptButton = new QPushButton(QStringLiteral("Clear"), pages[ScriptPage]);
    place(m_ClearScriptButton, "ClearScriptButton", ScriptPage, {760, 55, 80, 20}, kTopRight, 3);

    m_recorderPage = new RecorderPage(
        {m_RecordButton, m_StepList, m_CopyScriptButton, m_ClearScriptButton}, m_web->page(), this);

    // Names for assistive technology, for the controls that have no visible label of their own.
    const std::pair<QWidget*, const char*> spokenNames[] = {
        {m_Tabs, "Pages"},
        {m_iURL, "Address"},
        {m_PopupURL, "Address history"},
        {m_PopupURL->view(), "Address history"},
        {m_ProgressBar1, "Loading progress"},
        {m_web, "Web page"},
        {m_web->view(), "Web page"},
        {m_List, "Forms and fields"},
        {m_info, "Details"},
        {m_codeSet, "Snippet that sets the field"},
        {m_codeGet, "Snippet that reads the field"},
        {m_LinkList, "Links"},
        {m_ImageList, "Images"},
        {m_HTMLText, "HTML source"},
        {m_StepList, "Recorded steps"},
    };
    for (const auto& [control, name] : spokenNames)
        control->setAccessibleName(QString::fromLatin1(name));
    m_Label2->setBuddy(m_UserAgent); // its text names the field

    for (const auto& [container, order] : tabOrder) {
        QWidget* previous = nullptr;
        for (const auto& [number, control] : order) {
            if (control->focusPolicy() == Qt::NoFocus)
                continue;
            if (previous)
                QWidget::setTabOrder(previous, control);
            previous = control;
        }
    }
}
