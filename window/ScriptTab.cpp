#include "window/ScriptTab.h"

#include "window/ControlMakers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

ScriptTab::ScriptTab(QWidget* reference, QWebEnginePage* page)
    : TabPage(reference)
    , m_RecordButton(place(new QPushButton(this), "RecordButton"))
    , m_StepList(place(ControlMakers::list(this,
                                           {QStringLiteral("Step"), QStringLiteral("Field"),
                                            QStringLiteral("Snippet")},
                                           {5, 25}),
                       "StepList"))
    , m_CopyScriptButton(
          place(new QPushButton(QStringLiteral("Copy Script"), this), "CopyScriptButton"))
    , m_ClearScriptButton(
          place(new QPushButton(QStringLiteral("Clear"), this), "ClearScriptButton"))
    , m_recorder(page)
{
    m_StepList->setAccessibleName(QStringLiteral("Recorded steps"));
    m_RecordButton->setCheckable(true);
    showRecording(false);
    connect(m_RecordButton, &QPushButton::toggled, this, &ScriptTab::setRecording);
    connect(m_CopyScriptButton, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(m_recorder.recording().script()); });
    connect(m_ClearScriptButton, &QPushButton::clicked, &m_recorder, &Recorder::clear);
    connect(&m_recorder, &Recorder::recordingChanged, this, [this](bool on) {
        showRecording(on);
        emit recordingChanged(on);
    });
    connect(&m_recorder, &Recorder::rowsChanged, this, &ScriptTab::showRows);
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
    for (const RecordingRow& row : m_recorder.recording().rows()) {
        if (const auto* step = std::get_if<RecordedStep>(&row)) {
            auto* item = new QTreeWidgetItem(
                list, QStringList{QString::number(++number), step->field, step->snippet});
            item->setToolTip(1, step->field); // a narrow column would cut an explanation off
            if (step->snippet.isEmpty()) {
                for (int column = 0; column < item->columnCount(); ++column)
                    item->setForeground(column, greyed);
            }
        } else {
            auto* item = new QTreeWidgetItem(
                list, QStringList{u"Page: "_s + std::get<PageStart>(row).address});
            item->setFirstColumnSpanned(true);
        }
    }
    list->scrollToBottom();
}
