// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// The error box: modal, the core's message as plain text, one OK button, and the whole
// message behind «Показать подробности...» when it is shown shortened; Escape closes it and
// the keyboard goes back where it was.
const box = $("ErrorBox");
let focusBeforeBox = null;
function showError(parts) {
    focusBeforeBox = document.activeElement;
    // The core's parts of the message; the typed text quoted as its field holds it, and the
    // whole message made of the parts and that text.
    let typed = parts.typed;
    let whole = parts.whole;
    if (parts.field) {
        const held = $(parts.field).value;
        typed = parts.shortened ? cutText(held, parts.cut) : held;
        whole = parts.before + held + parts.after;
    }
    $("ErrorText").replaceChildren(...sentence(parts.before, typed, parts.after));
    // The whole message, for reading or copying, where the box shows it shortened.
    const details = $("ErrorDetails");
    details.hidden = !parts.shortened;
    details.open = false;
    $("ErrorWhole").textContent = parts.shortened ? whole : "";
    // A caret left in a field keeps the document's selection there, and then every change
    // to the page (the box opening, its focus) lays out the field's whole text again: a
    // quarter of a second for a million characters. The field keeps its own selection and
    // shows it again when the keyboard goes back to it.
    document.getSelection().removeAllRanges();
    silence();
    describeBox();
    box.showModal();
    $("ErrorOk").focus();
}
// The message is the dialog's own description, set afresh with each message, so that both
// browsers hand it to a screen reader with the dialog, and nothing else is read with it.
function describeBox() {
    box.removeAttribute("aria-describedby");
    box.setAttribute("aria-describedby", "ErrorText");
}
$("ErrorOk").addEventListener("click", () => box.close());
// A click beside the button, or on the window behind, leaves the keyboard on OK.
box.addEventListener("mousedown", (event) => {
    if (!event.target.closest("button")) event.preventDefault();
});
box.addEventListener("close", () => {
    if (focusBeforeBox?.isConnected) focusBeforeBox.focus();
    focusBeforeBox = null;
});
