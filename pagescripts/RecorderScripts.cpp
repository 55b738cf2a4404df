#include "pagescripts/RecorderScripts.h"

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
// and one drawn masked. A page's "show password" toggle comes too late to leak it.
//
// The mark that the listener is in is kept under a symbol of this world's window: a name could be
// answered by the page's elements, whose ids show through the window in every world.
constexpr QStringView kListener = uR"js(
    var recorder = null;
    var early = []; // reports made before the channel opened
    var wasPassword = new WeakSet();

    var names = namesIndex();

    function formName(form) {
        return answerOf(function () { return own(HTMLFormElement.prototype, 'name', form); });
    }

    function elementName(element) {
        var name = element.name;
        return typeof name === 'string' ? name : '';
    }

    // Where the control sits and what the snippet rules need to tell whether its form's name and
    // its own are unique; not every name of the page, which on a form of 50,000 fields would make
    // each change one large message.
    function describe(control) {
        var report = {
            formIndex: -1, formName: '', formNamesLikeIt: [], index: -1, fieldNamesLikeIt: [],
            name: answerOf(function () { return control.name; }),
            type: answerOf(function () { return control.type; })
        };
        var form = control.form;
        if (!form)
            return report;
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

    function isControl(node) {
        return node instanceof HTMLInputElement || node instanceof HTMLSelectElement ||
               node instanceof HTMLTextAreaElement || node instanceof HTMLButtonElement;
    }

    function remember(records) {
        records.forEach(function (record) {
            if (String(record.oldValue).toLowerCase() === 'password')
                wasPassword.add(record.target);
        });
    }
    var typeChanges = new MutationObserver(remember);
    typeChanges.observe(document, {
        subtree: true, attributes: true, attributeOldValue: true, attributeFilter: ['type']
    });

    function holdsPassword(control) {
        var autocomplete = String(control.autocomplete).toLowerCase().split(/\s+/);
        var masked = getComputedStyle(control).getPropertyValue('-webkit-text-security');
        return String(control.type).toLowerCase() === 'password' ||
               autocomplete.indexOf('current-password') >= 0 ||
               autocomplete.indexOf('new-password') >= 0 || (masked !== '' && masked !== 'none');
    }

    // Whether the control is, was while listening, or looks like a password field. A change of
    // its type that the observer has not been told of yet counts too.
    function isPassword(control) {
        remember(typeChanges.takeRecords());
        if (wasPassword.has(control))
            return true;
        if (!(control instanceof HTMLInputElement || control instanceof HTMLTextAreaElement) ||
            !holdsPassword(control))
            return false;
        wasPassword.add(control);
        return true;
    }

    function clicked(type) {
        switch (type) {
        case 'submit': case 'reset': case 'button': case 'image': case 'checkbox': case 'radio':
            return true;
        }
        return false;
    }

    window.addEventListener('click', function (event) {
        if (!event.isTrusted || !(event.target instanceof Element))
            return;
        var control = Element.prototype.closest.call(event.target, 'button, input');
        if (!isControl(control))
            return;
        var type = String(control.type).toLowerCase();
        if (!clicked(type))
            return;
        if (type !== 'checkbox' && type !== 'radio') {
            send(describe(control));
            return;
        }
        setTimeout(function () {
            var report = describe(control);
            report.checked = !!control.checked;
            send(report);
        }, 0);
    }, true);

    window.addEventListener('change', function (event) {
        var control = event.target;
        if (!event.isTrusted || !isControl(control))
            return;
        var type = String(control.type).toLowerCase();
        if (clicked(type))
            return;
        var report = describe(control);
        if (isPassword(control))
            report.password = true;
        else
            report.value = answerOf(function () { return control.value; });
        if (type === 'select-multiple')
            report.chosenOptions = control.selectedOptions.length;
        send(report);
    }, true);

    new QWebChannel(qt.webChannelTransport, function (channel) {
        recorder = channel.objects[channelObject];
        early.forEach(function (report) { recorder.report(report); });
        early = [];
    });
)js";

} // namespace

QString recorderListener(QStringView channelObject)
{
    using namespace ScriptPieces;
    const QString listening = kept(u"recorder.listening");
    return u"(function () {\n'use strict';\nif (" % listening %
           u" || typeof qt === 'undefined')\n    return;\n" % listening %
           u" = true;\nvar channelObject = '" % channelObject % u"';\n" % Own % TextOf % AnswerOf %
           NamesIndex % kListener % u"})();\n";
}

} // namespace PageScripts
