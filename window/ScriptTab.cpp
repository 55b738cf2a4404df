#include "window/ScriptTab.h"

#include "window/ControlMakers.h"
#include "window/ScriptPlayback.h"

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
    , m_PlayButton(place(new QPushButton(this), "PlayButton"))
    , m_StepButton(place(new QPushButton(QStringLiteral("Step"), this), "StepButton"))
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
    , m_ScriptStatus(place(ControlMakers::label(this, QString()), "ScriptStatus"))
    , m_recorder(page)
    , m_playback(new ScriptPlayback(*this, m_recorder, page, m_PlayButton, m_StepButton,
                                    m_StepList)) // owned by this page
{
    m_StepList->setAccessibleName(QStringLiteral("Recorded steps"));
    m_RecordButton->setCheckable(true);
    showRecording(false);
    connect(m_RecordButton, &QPushButton::toggled, this, &ScriptTab::setRecording);
    connect(m_CopyScriptButton, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(m_recorder.script().snippets()); });
    connect(m_ClearScriptButton, &QPushButton::clicked, &m_recorder, &Recorder::clear);
    connect(&m_recorder, &Recorder::recordingChanged, this, [this](bool on) {
        showRecording(on);
        emit recordingChanged(on);
    });
    m_StepList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_StepList, &QWidget::customContextMenuRequested, this, &ScriptTab::showStepMenu);
    connect(&m_recorder, &Recorder::rowsChanged, this, [this] {
        m_statuses.clear();
        m_ScriptStatus->clear();
        showRows();
    });
}

void ScriptTab::showStatuses(std::vector<QString> perRow, const QString& summary)
{
    m_statuses = std::move(perRow);
    m_ScriptStatus->setText(summary);
    showRows();
}

void ScriptTab::setRows(std::vector<ScriptRow> rows)
{
    m_recorder.script().setRows(std::move(rows));
    m_statuses.clear();
    m_ScriptStatus->clear();
    showRows();
}

void ScriptTab::setRecording(bool on)
{
    if (on && m_playback->isPlaying()) {
        showRecording(false); // playing and recording exclude each other
        emit recordingChanged(false);
        return;
    }
    m_recorder.setRecording(on);
}

void ScriptTab::showStepMenu(const QPoint& position)
{
    QTreeWidgetItem* item = m_StepList->itemAt(position);
    if (!item)
        return;
    const int row = m_StepList->indexOfTopLevelItem(item);
    auto* menu = new QMenu(m_StepList);
    menu->setObjectName(QStringLiteral("StepListMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* playFromHere = menu->addAction(QStringLiteral("Play from Here"));
    playFromHere->setObjectName(QStringLiteral("PlayFromHere"));
    playFromHere->setEnabled(!m_playback->isPlaying() && !m_recorder.isRecording());
    connect(playFromHere, &QAction::triggered, m_playback,
            [this, row] { m_playback->playFrom(row); });
    menu->popup(m_StepList->viewport()->mapToGlobal(position));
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
