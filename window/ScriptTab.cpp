#include "window/ScriptTab.h"

#include "window/ControlMakers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

ScriptTab::ScriptTab(QWidget* reference, QWebEnginePage* page)
    : TabPage(reference)
    , m_RecordButton(place(new QPushButton(this), "RecordButton"))
    , m_StepList(place(ControlMakers::list(this,
                                           {QStringLiteral("Step"), QStringLiteral("Field"),
                                            QStringLiteral("Snippet"), QStringLiteral("Value"),
                                            QStringLiteral("Check")},
                                           {5, 20, 40, 15}),
                       "StepList"))
    , m_CopyScriptButton(
          place(new QPushButton(QStringLiteral("Copy Script"), this), "CopyScriptButton"))
    , m_ClearScriptButton(
          place(new QPushButton(QStringLiteral("Clear"), this), "ClearScriptButton"))
    , m_CheckScriptButton(
          place(new QPushButton(QStringLiteral("Check"), this), "CheckScriptButton"))
    , m_ScriptStatus(place(ControlMakers::label(this, QString()), "ScriptStatus"))
    , m_recorder(page)
{
    m_StepList->setAccessibleName(QStringLiteral("Recorded steps"));
    m_RecordButton->setCheckable(true);
    showRecording(false);
    connect(m_RecordButton, &QPushButton::toggled, this, &ScriptTab::setRecording);
    connect(m_CopyScriptButton, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(m_recorder.script().snippets()); });
    connect(m_ClearScriptButton, &QPushButton::clicked, &m_recorder, &Recorder::clear);
    connect(m_CheckScriptButton, &QPushButton::clicked, this, &ScriptTab::checkChosen);
    m_StepList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_StepList, &QWidget::customContextMenuRequested, this, &ScriptTab::showStepMenu);
    connect(&m_recorder, &Recorder::recordingChanged, this, [this](bool on) {
        showRecording(on);
        emit recordingChanged(on);
    });
    connect(&m_recorder, &Recorder::rowsChanged, this, &ScriptTab::showChangedRows);
}

void ScriptTab::append(std::vector<ScriptRow> rows)
{
    m_recorder.script().append(std::move(rows));
    showChangedRows();
}

// What checking found goes with any change of the script.
void ScriptTab::showChangedRows()
{
    m_statuses.clear();
    m_ScriptStatus->clear();
    showRows();
}

void ScriptTab::showStatuses(std::vector<QString> perRow, const QString& summary)
{
    m_statuses = std::move(perRow);
    m_ScriptStatus->setText(summary);
    showRows();
}

void ScriptTab::setRecording(bool on)
{
    m_recorder.setRecording(on);
}

void ScriptTab::showRecording(bool on)
{
    m_RecordButton->setChecked(on);
    m_RecordButton->setText(on ? u"Stop"_s : u"Record"_s);
}

// A step the host cannot do shows greyed, so the user sees what the script will leave out.
void ScriptTab::showRows()
{
    QTreeWidget* list = m_StepList;
    list->clear();
    const QBrush greyed = list->palette().brush(QPalette::Disabled, QPalette::Text);
    int number = 0;
    std::size_t at = 0;
    for (const ScriptRow& row : m_recorder.script().rows()) {
        const QString status = at < m_statuses.size() ? m_statuses[at] : QString();
        ++at;
        if (const auto* step = std::get_if<StepRow>(&row)) {
            const QString value =
                step->step && step->step->value ? valueText(*step->step->value) : QString();
            auto* item =
                new QTreeWidgetItem(list, QStringList{QString::number(++number), step->field,
                                                      step->snippet(), value, status});
            if (!step->step) {
                for (int column = 0; column < item->columnCount(); ++column)
                    item->setForeground(column, greyed);
            }
        } else {
            auto* item = new QTreeWidgetItem(
                list, QStringList{u"Page: "_s + std::get<PageRow>(row).address});
            item->setFirstColumnSpanned(true);
        }
    }
    list->scrollToBottom();
}

// Rows of the list stand for the script's rows one to one, page rows included.
void ScriptTab::showStepMenu(const QPoint& position)
{
    const QModelIndex at = m_StepList->indexAt(position);
    if (!at.isValid())
        return;
    const int row = at.row();
    auto* menu = new QMenu(m_StepList); // closing it deletes it
    menu->setObjectName(QStringLiteral("StepListContextMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* showInPage = menu->addAction(QStringLiteral("Show in Page"));
    showInPage->setObjectName(QStringLiteral("ShowStepInPage"));
    const auto* step = std::get_if<StepRow>(&script().rows()[std::size_t(row)]);
    showInPage->setEnabled(step && step->step);
    connect(showInPage, &QAction::triggered, this, [this, row] { emit showStepInPageChosen(row); });
    menu->popup(m_StepList->viewport()->mapToGlobal(position));
}
