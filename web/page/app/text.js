// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// Typed text inside one of the program's sentences, as text in a <bdi>: isolated, so that
// no right-to-left letter or direction control in it turns the words around it.
function sentence(before, typed, after) {
    const inserted = document.createElement("bdi");
    inserted.textContent = typed;
    return [document.createTextNode(before), inserted, document.createTextNode(after)];
}

// A text cut to its start "…" end where the core cuts it (it counts UTF-16 units, as a
// string does here), from the page's own text: what the field holds, lone surrogates too.
function cutText(text, cut) {
    return text.slice(0, cut.head) + cut.mark + text.slice(text.length - cut.tail);
}
