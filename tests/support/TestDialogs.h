#pragma once

#include "window/UserDialogs.h"

#include <QGuiApplication>
#include <QStringList>

#include <optional>

// Answers the window's dialogs without showing any, and keeps what they were asked.
class TestDialogs : public UserDialogs
{
public:
    QStringList* loadErrors = nullptr;
    QStringList* framesOffered = nullptr;
    QStringList* frameQuestions = nullptr; // the question of each frame offered
    QStringList* notices = nullptr;
    FrameChoice frameAnswer = FrameChoice::Cancel;
    QString fileAnswer; // empty: the user cancels
    // The script file picked, and the answer to replacing the steps; none: the real dialogs.
    std::optional<QString> scriptFileAnswer;
    std::optional<bool> replaceScriptAnswer;
    // Answers to "wait for the page?", in turn; Stop once they run out.
    QList<PageChoice> pageAnswers;
    // Shows the real question instead, for the test to watch and answer.
    bool realPageQuestion = false;
    int pageQuestions = 0;
    bool askedUnderBusyCursor = false;

    void showLoadError(QWidget*, const QString& message) override
    {
        if (loadErrors)
            loadErrors->append(message);
    }
    void showNotice(QWidget*, const QString& message) override
    {
        if (notices)
            notices->append(message);
    }
    FrameChoice askLoadFrame(QWidget*, const QString& question, const QString& url) override
    {
        if (framesOffered)
            framesOffered->append(url);
        if (frameQuestions)
            frameQuestions->append(question);
        return frameAnswer;
    }
    PageChoice askWaitForPage(QWidget* parent) override
    {
        ++pageQuestions;
        askedUnderBusyCursor |= QGuiApplication::overrideCursor() != nullptr;
        if (realPageQuestion)
            return UserDialogs::askWaitForPage(parent);
        return pageAnswers.isEmpty() ? PageChoice::Stop : pageAnswers.takeFirst();
    }
    QString chooseFileUrl(QWidget*) override { return fileAnswer; }
    QString chooseScriptFile(QWidget* parent, ScriptFileUse use) override
    {
        return scriptFileAnswer ? *scriptFileAnswer : UserDialogs::chooseScriptFile(parent, use);
    }
    bool askReplaceScript(QWidget* parent) override
    {
        return replaceScriptAnswer ? *replaceScriptAnswer : UserDialogs::askReplaceScript(parent);
    }
};
