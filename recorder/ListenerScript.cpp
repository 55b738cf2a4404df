#include "recorder/ListenerScript.h"

#include <QFile>

namespace {

// Only events the user caused count (isTrusted); an event the page dispatches itself could
// otherwise write a step. Listening on the window while capturing sees every event first, even
// one the page stops on its way. A password's value is never read, so it never leaves the page.
// Checkboxes and radio buttons report after the click's task, when a page that cancelled the
// click has had its state put back.
constexpr QStringView kListener = uR"js(
(function () {
    'use strict';
    if (window.quilmarRecorderListening || typeof qt === 'undefined')
        return;
    window.quilmarRecorderListening = true;

    var recorder = null;
    var early = []; // reports made before the channel opened

    function text(read) {
        try {
            var value = read();
            return value === undefined || value === null ? '' : String(value);
        } catch (e) {
            return '';
        }
    }

    function indexIn(list, item) {
        for (var i = 0; i < list.length; ++i) {
            if (list[i] === item)
                return i;
        }
        return -1;
    }

    function describe(control) {
        var report = {
            formIndex: -1, formNames: [], index: -1, fieldNames: [],
            name: text(function () { return control.name; }),
            type: text(function () { return control.type; })
        };
        var form = control.form;
        if (!form)
            return report;
        var forms = Reflect.get(Document.prototype, 'forms', document);
        report.formIndex = indexIn(forms, form);
        if (report.formIndex < 0)
            return report;
        for (var i = 0; i < forms.length; ++i) {
            var each = forms[i];
            report.formNames.push(text(function () {
                return Reflect.get(HTMLFormElement.prototype, 'name', each);
            }));
        }
        var elements = Reflect.get(HTMLFormElement.prototype, 'elements', form);
        report.index = indexIn(elements, control);
        for (var j = 0; j < elements.length; ++j) {
            var element = elements[j];
            report.fieldNames.push(text(function () { return element.name; }));
        }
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
        if (type !== 'password')
            report.value = text(function () { return control.value; });
        if (type === 'select-multiple')
            report.chosenOptions = control.selectedOptions.length;
        send(report);
    }, true);

    new QWebChannel(qt.webChannelTransport, function (channel) {
        recorder = channel.objects['%1'];
        early.forEach(function (report) { recorder.report(report); });
        early = [];
    });
})();
)js";

} // namespace

QString listenerScript()
{
    QFile client(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (!client.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(client.readAll()) + u'\n' +
           kListener.toString().arg(RecorderObjectName);
}
