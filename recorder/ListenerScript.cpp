#include "recorder/ListenerScript.h"

#include <QFile>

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
// The mark that the listener is in sits under a symbol of this world's window: a name could be
// answered by the page's elements, whose ids show through the window in every world.
constexpr QStringView kListener = uR"js(
(function () {
    'use strict';
    var listening = Symbol.for('quilmar.recorder.listening');
    if (window[listening] || typeof qt === 'undefined')
        return;
    window[listening] = true;

    var recorder = null;
    var early = []; // reports made before the channel opened
    var wasPassword = new WeakSet();

    function text(read) {
        try {
            var value = read();
            return value === undefined || value === null ? '' : String(value);
        } catch (e) {
            return '';
        }
    }

    // Whether `a` could be equal to `b` with letter case ignored, as the program compares names.
    // The program compares two names unit by unit, each UTF-16 unit folded on its own into one
    // (simple case folding), so equal names are equally long; and an ASCII character folds like
    // another ASCII character only when both are one letter in either case, which Unicode's
    // stability policy keeps so.
    // Any other unit may fold like some unit elsewhere, even like an ASCII letter (the Kelvin sign
    // like k, the long s like s, 'ẞ' like 'ß', final sigma like sigma), so it matches every unit
    // here. The test is thus wider than the program's equality whatever case tables this engine
    // has; and no case mapping of this engine is used, whose toLowerCase and toUpperCase map
    // 'İ', 'ß' and final sigma unlike the program. The program then decides with its own rule.
    function mayBeEqual(a, b) {
        if (a.length !== b.length)
            return false;
        for (var i = 0; i < a.length; ++i) {
            var x = a.charCodeAt(i);
            var y = b.charCodeAt(i);
            if (x === y || x > 0x7f || y > 0x7f)
                continue;
            var letter = x | 0x20;
            if (letter !== (y | 0x20) || letter < 0x61 || letter > 0x7a)
                return false;
        }
        return true;
    }

    // The names of `list` but its item `own` that could be equal to `name`, each once: whether the
    // name is unique depends only on whether one of them is. Also the position of `own`, -1 when
    // it is not in the list. One pass, for a form of many thousand fields.
    function namesLike(list, own, name, nameOf) {
        var found = { index: -1, names: [] };
        var seen = new Set();
        for (var i = 0; i < list.length; ++i) {
            var item = list[i];
            if (item === own) {
                found.index = i;
                continue;
            }
            var other = nameOf(item);
            if (mayBeEqual(other, name) && !seen.has(other)) {
                seen.add(other);
                found.names.push(other);
            }
        }
        return found;
    }

    function formName(form) {
        return text(function () { return Reflect.get(HTMLFormElement.prototype, 'name', form); });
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
            name: text(function () { return control.name; }),
            type: text(function () { return control.type; })
        };
        var form = control.form;
        if (!form)
            return report;
        var forms = Reflect.get(Document.prototype, 'forms', document);
        report.formName = formName(form);
        var formsLike = namesLike(forms, form, report.formName, formName);
        report.formIndex = formsLike.index;
        if (report.formIndex < 0)
            return report;
        report.formNamesLikeIt = formsLike.names;
        var elements = Reflect.get(HTMLFormElement.prototype, 'elements', form);
        var fieldsLike = namesLike(elements, control, report.name, elementName);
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
