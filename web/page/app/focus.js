// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// The button focused before the load is focused again once the page has loaded: a screen
// reader that was still reading the new page missed the first focus, and would never say it.
// A focus that comes only after the load (a busy browser applies autofocus late) is heard
// as it is, once.
function firstFocusHeard() {
    const first = $(document.body.dataset.firstFocus);
    if (!first || document.activeElement !== first) return;
    setTimeout(() => {
        if (document.activeElement !== first) return;
        first.blur();
        first.focus();
    }, 0);
}
if (document.readyState === "complete") firstFocusHeard();
else window.addEventListener("load", firstFocusHeard, { once: true });
