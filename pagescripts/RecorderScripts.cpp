/*
 * Builds the script that turns a user's clicks and changes in a page into reports on the web
 * channel, and the short one that asks whether it has joined. An event passes through
 * clickedControl or changedControl, which divide the control types between them, so one act on a
 * checkbox is not told twice. describe then gathers the control's facts and its place in its form,
 * and send hands the report to the channel's object, or keeps it in `early` until the channel
 * opens. A submit click and the submit event after it meet in `submitting`. Both builders rest on
 * the one mark, kListeningMark.
 */
#include "pagescripts/RecorderScripts.h"

#include "pagescripts/FactsAnswer.h"
#include "pagescripts/NamesIndex.h"
#include "pagescripts/ScriptPieces.h"

#include <QStringBuilder>

namespace PageScripts {
namespace {

// Only events the user caused count (isTrusted); an event the page dispatches itself could
// otherwise write a step. Listening on the window while capturing sees every event first, even
// one the page stops on its way. Checkboxes and radio buttons report after the click's task, when
// a page that cancelled the click has had its state put back.
//
// A password's value is never read, so it never leaves the page; nor is that of a field which
// only looks like something else: one the page showed in clear after it had been a password field
// (an observer of type changes remembers it), one marked for the browser as holding a password,
// and one drawn masked, if only while it has the focus. A page's "show password" toggle comes too
// late to leak it.
//
// The mark that the listener is in is kept under a symbol of this world's window: a name could be
// answered by the page's elements, whose ids show through the window in every world.
constexpr QStringView kListener = uR"js(
    var recorder = null;
    var early = []; // reports made before the channel opened

    var names = namesIndex();

    // What tells the control apart, read as a check reads it; of a password field only its id
    // and its labels' text.
    function factsOf(control) {
        var facts;
        try {
            facts = fieldFacts(control, control.labels);
        } catch (e) {
            return {};
        }
        if (isPassword(control)) {
            facts[factKey.placeholder] = '';
            facts[factKey.ariaLabel] = '';
        }
        return facts;
    }

    // What the page names the choices of the control: a radio button's or a checkbox's value, a
    // list's options (their texts and values, read as discovery reads them). Never what the user
    // typed: no other type's value is read here.
    function describeChoices(control, report) {
        var type = report.type.toLowerCase();
        if ((type === 'radio' || type === 'checkbox') && !isPassword(control)) {
            report.choice = answerOf(function () { return control.value; });
        } else if (type === 'select-one' || type === 'select-multiple') {
            var options = Element.prototype.getElementsByTagName.call(control, 'option');
            report.optionTexts = [];
            report.optionValues = [];
            for (var i = 0; i < options.length; ++i) {
                report.optionTexts.push(answerOf(function (o) { return o.innerText; }, options[i]));
                report.optionValues.push(answerOf(function (o) { return o.value; }, options[i]));
            }
        }
    }

    // Where the control sits and what the snippet rules need to tell whether its form's name and
    // its own are unique; not every name of the page, which on a form of 50,000 fields would make
    // each change one large message. Then what the step saw of its form and of it.
    function describe(control) {
        var facts = factsOf(control);
        var report = {
            formIndex: -1, formName: '', formNamesLikeIt: [], index: -1, fieldNamesLikeIt: [],
            name: answerOf(function () { return control.name; }),
            type: elementType(control),
            label: textOf(facts[factKey.shownName]),
            facts: facts
        };
        describeChoices(control, report);
        var form = control.form;
        if (!form)
            return report;
        report.formFacts = formFacts(form);
        report.formAction = answerOf(function () {
            return own(HTMLFormElement.prototype, 'action', form);
        });
        var forms = own(Document.prototype, 'forms', document);
        report.formName = formName(form);
        var formsLike = names.placeAndNamesLike(document, forms, form, report.formName, formName);
        report.formIndex = formsLike.index;
        if (report.formIndex < 0)
            return report;
        report.formNamesLikeIt = formsLike.names;
        var elements = own(HTMLFormElement.prototype, 'elements', form);
        var fieldsLike = names.placeAndNamesLike(form, elements, control, report.name, elementName);
        report.index = fieldsLike.index;
        report.fieldNamesLikeIt = fieldsLike.names;
        return report;
    }

    function send(report) {
        if (recorder)
            recorder.report(report);
        else
            early.push(report);
    }

    // Whether `node` is a form control of window `w`'s realm: a frame's elements are not instances
    // of the top window's interfaces.
    function isControl(w, node) {
        return node instanceof w.HTMLInputElement || node instanceof w.HTMLSelectElement ||
               node instanceof w.HTMLTextAreaElement || node instanceof w.HTMLButtonElement;
    }

    // A field drawn masked only while it has the focus (a mask set on :focus) is a password
    // field too, so it is looked at while the user is in it.
    function watchMask(event) {
        if (event.isTrusted && isControl(window, event.target))
            isPassword(event.target);
    }
    window.addEventListener('focusin', watchMask, true);
    window.addEventListener('input', watchMask, true);

    function clicked(type) {
        switch (type) {
        case 'submit': case 'reset': case 'button': case 'image': case 'checkbox': case 'radio':
            return true;
        }
        return false;
    }

    // The control of window `w` that the user clicked and its type, or null when it was none
    // whose click counts.
    function clickedControl(w, event) {
        if (!event.isTrusted || !(event.target instanceof w.Element))
            return null;
        var control = w.Element.prototype.closest.call(event.target, 'button, input');
        if (!isControl(w, control))
            return null;
        var type = String(control.type).toLowerCase();
        return clicked(type) ? { control: control, type: type } : null;
    }

    // The control of window `w` whose value the user changed and its type, or null.
    function changedControl(w, event) {
        var control = event.target;
        if (!event.isTrusted || !isControl(w, control))
            return null;
        var type = String(control.type).toLowerCase();
        return clicked(type) ? null : { control: control, type: type };
    }

    // A click on a submit button is a step only once its form is really sent, which a page that
    // checks its form may refuse, and so may the browser (a required field left empty, without
    // any submit event). The click is reported numbered; the program holds it until the form's
    // submit event has passed every listener of the page uncancelled, or a page starts loading.
    // Whether the event was cancelled is read in a task after it, whatever order the listeners
    // were added in.
    var submitClicks = 0;
    var submitting = null; // the last submit button's click: { form, click }

    window.addEventListener('click', function (event) {
        var found = clickedControl(window, event);
        if (!found)
            return;
        var control = found.control;
        if (found.type !== 'checkbox' && found.type !== 'radio') {
            var report = describe(control);
            if ((found.type === 'submit' || found.type === 'image') && control.form) {
                report.submits = ++submitClicks;
                submitting = { form: control.form, click: report.submits };
            }
            send(report);
            return;
        }
        setTimeout(function () {
            var report = describe(control);
            report.checked = !!control.checked;
            send(report);
        }, 0);
    }, true);

    window.addEventListener('submit', function (event) {
        var pending = submitting;
        if (!event.isTrusted || !pending || event.target !== pending.form)
            return;
        setTimeout(function () {
            if (!event.defaultPrevented)
                send({ submitted: pending.click });
        }, 0);
    }, true);

    window.addEventListener('change', function (event) {
        var found = changedControl(window, event);
        if (!found)
            return;
        var control = found.control;
        var report = describe(control);
        if (isPassword(control))
            report.password = true;
        else
            report.value = answerOf(function () { return control.value; });
        if (found.type === 'select-multiple')
            report.chosenOptions = control.selectedOptions.length;
        send(report);
    }, true);

    // Frames. The host addresses the top document only, so a change inside a frame cannot be a
    // step; but the user sees that it was made. The documents of frames of the page's origin are
    // listened to from here, those there now and those that load later (a frame's load event
    // passes through the document around it); a control there is reported with a number of its
    // own, never its value. A frame from another site cannot be listened to: going into it takes
    // the focus from the window around it and leaves the frame element focused there, with no
    // document to reach; that is said once per frame.
    var numbers = new WeakMap(); // a control in a frame, or a frame element -> its number
    var lastNumber = 0;
    var listenedDocuments = new WeakSet();
    var toldForeign = new WeakSet();

    function numberOf(node) {
        var number = numbers.get(node);
        if (number === undefined) {
            number = ++lastNumber;
            numbers.set(node, number);
        }
        return number;
    }

    function reportFramed(control, type) {
        send({
            frameField: numberOf(control), type: type, label: answerOf(fieldLabel, control),
            name: answerOf(function () { return control.name; })
        });
    }

    function listenToFrame(w, doc) {
        doc.addEventListener('click', function (event) {
            var found = clickedControl(w, event);
            if (found)
                reportFramed(found.control, found.type);
        }, true);
        doc.addEventListener('change', function (event) {
            var found = changedControl(w, event);
            if (found)
                reportFramed(found.control, found.type);
        }, true);
        followFrames(w, doc);
        w.addEventListener('blur', lookIntoFocus);
    }

    function frameDocument(frame) {
        try {
            return frame.contentDocument;
        } catch (e) {
            return null;
        }
    }

    function enterFrame(frame) {
        var doc = frameDocument(frame);
        var inner = frame.contentWindow;
        if (!doc || !inner || listenedDocuments.has(doc))
            return;
        listenedDocuments.add(doc);
        listenToFrame(inner, doc);
    }

    function isFrame(w, node) {
        return node instanceof w.HTMLIFrameElement || node instanceof w.HTMLFrameElement;
    }

    function followFrames(w, doc) {
        var frames = w.Document.prototype.querySelectorAll.call(doc, 'iframe, frame');
        for (var i = 0; i < frames.length; ++i)
            enterFrame(frames[i]);
        doc.addEventListener('load', function (event) {
            if (isFrame(w, event.target))
                enterFrame(event.target);
        }, true);
    }

    // The focused element of each document down from the top, after the focus has settled.
    function lookIntoFocus() {
        setTimeout(function () {
            var doc = document;
            for (var depth = 0; doc && depth < 64; ++depth) {
                var active = own(Document.prototype, 'activeElement', doc);
                if (!active || !(own(Element.prototype, 'localName', active) === 'iframe' ||
                                 own(Element.prototype, 'localName', active) === 'frame'))
                    return;
                doc = frameDocument(active);
                if (doc) {
                    enterFrame(active);
                } else if (!toldForeign.has(active)) {
                    toldForeign.add(active);
                    send({ foreignFrame: numberOf(active) });
                }
            }
        }, 0);
    }

    followFrames(window, document);
    window.addEventListener('blur', lookIntoFocus);

    new QWebChannel(qt.webChannelTransport, function (channel) {
        recorder = channel.objects[channelObject];
        early.forEach(function (report) { recorder.report(report); });
        early = [];
    });
)js";

} // namespace

// The mark the listener leaves in a document it has joined.
constexpr QStringView kListeningMark = u"recorder.listening";

// The object registered on the channel under this name needs a `report` method taking one object,
// whose keys tell its kind: a described control, `submitted`, `frameField` or `foreignFrame`. A
// control outside any form is still reported, with formIndex and index both -1. Submit clicks are
// numbered from 1 in each document: if the page cancels the first submit event, click 1 gets no
// `submitted`; a second click is sent with submits 2, and its uncancelled event follows as
// submitted 2. The name is set between single quotes as it stands, so it must hold no quote,
// backslash or line break.
QString recorderListener(QStringView channelObject)
{
    using namespace ScriptPieces;
    // The expression is used twice below, once read and once assigned to, so it must stay
    // something JavaScript can assign to: window[Symbol.for('quilmar.recorder.listening')].
    // Symbol.for looks the symbol up in a shared registry, so the separate script of
    // recorderListening reaches the same property; a plain Symbol() would be a new key each time,
    // and the mark would never be found again. Without the mark, running the script twice in one
    // document would add every listener twice: each change would be reported two times, and two
    // submitClicks counters would both start at 1, so their numbers could no longer be told apart.
    const QString listening = kept(kListeningMark);
    // The function around the script lets the guard return early and keeps the pieces' names out
    // of the world's globals. The guard tests `qt` before the mark is set, so a run without the
    // channel's transport leaves no mark and a later run can still join. Order matters: many
    // pieces are functions assigned to variables, undefined until their line has run, and
    // kListener starts working at once (it calls namesIndex and enters the frames already there),
    // so it comes last. channelObject is declared ahead of it for the channel's callback.
    // IsPassword starts observing when it runs, so earlier type changes are not remembered.
    return u"(function () {\n'use strict';\nif (" % listening %
           u" || typeof qt === 'undefined')\n    return;\n" % listening %
           u" = true;\nvar channelObject = '" % channelObject % u"';\n" % Own % TextOf % AnswerOf %
           factsAnswerKeys() % LabelsText % FieldLabel % Facts % Names % IsPassword % NamesIndex %
           kListener % u"})();\n";
}

// Run it in the same script world as the listener, since each world sees its own properties on the
// window, and in the top document: frames the listener enters are noted in its listenedDocuments
// and get no mark of their own. The answer is false where the listener has not run, and also where
// it ran but returned because `qt` was undefined. True does not mean that the channel is open, as
// the mark is set before QWebChannel is created; what the user does in between is held in `early`
// and delivered in order. Asking changes nothing, so a caller may repeat it until it is true.
QString recorderListening()
{
    // The text comes out as: return window[Symbol.for('quilmar.recorder.listening')] === true;
    // and, being a bare return, it has to be placed inside a function by whoever runs it;
    // evaluated as a script of its own it is a syntax error. In a document the listener has not
    // joined, the property is undefined, and the comparison turns that into false, so the caller
    // receives a boolean in both cases and never an undefined that it might take for a failed
    // call. The mark's name must stay the constant that recorderListener uses, or the answer would
    // be false for ever.
    return u"return " % ScriptPieces::kept(kListeningMark) % u" === true;";
}

} // namespace PageScripts
