// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// A quick second tap that lands on another field counts there as a double click, whose
// word selection swallows the next key typed (Chromium): such a tap only moves the keyboard.
let lastPointer = "";
document.addEventListener("pointerdown", (event) => {
    lastPointer = event.pointerType;
}, true);
document.addEventListener("mousedown", (event) => {
    const field = event.target;
    if (lastPointer === "touch" && event.detail > 1 && field instanceof HTMLInputElement
        && field !== document.activeElement) {
        event.preventDefault();
        field.focus();
    }
}, true);
