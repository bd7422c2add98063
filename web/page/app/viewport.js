// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// On a phone or a tablet the on-screen keyboard covers the lower part of the page, which the
// visual viewport then leaves out, as does a pinch-zoom. The page gets the keyboard's height
// as room at its end, the field being typed into stays in view with the results below it
// (where both fit), and the error box stands in the middle of what can be seen.
const visual = window.visualViewport;
const results = [];
fieldsReady.then((fields) => results.push(...fields.results.map($)), () => {});
function keyboardHeight() {
    return Math.max(0, Math.round(window.innerHeight - visual.height * visual.scale));
}
// Where all of the window is seen, the browser's own scrolling and centring serve.
function wholeWindowSeen() {
    return Math.abs(visual.scale - 1) < 0.01 && visual.offsetTop === 0 && visual.offsetLeft === 0
        && Math.abs(visual.width - window.innerWidth) < 1
        && Math.abs(visual.height - window.innerHeight) < 1;
}
function keepTypingInView() {
    const field = document.activeElement;
    if (!(field instanceof HTMLInputElement) || !$("Form1").contains(field)
        || wholeWindowSeen()) return;
    // What is seen, in the page's coordinates: below the menu bar, above the keyboard.
    const menuBottom = $("MainMenu1").getBoundingClientRect().bottom;
    const viewTop = Math.max(visual.offsetTop, menuBottom);
    const viewBottom = visual.offsetTop + visual.height;
    const shown = [field, ...results].map((e) => [e, e.getBoundingClientRect()]);
    const [lowest, last] = shown.reduce((a, b) => (b[1].bottom > a[1].bottom ? b : a));
    const first = field.getBoundingClientRect();
    // Scrolling an element into view moves the visual viewport too, as a zoom needs.
    if (last.bottom - Math.min(first.top, last.top) <= viewBottom - viewTop
        && last.bottom > viewBottom) {
        lowest.scrollIntoView({ block: "end" });
    }
    const now = field.getBoundingClientRect();
    if (now.top < Math.max(visual.offsetTop, menuBottom)
        || now.bottom > visual.offsetTop + visual.height) {
        field.scrollIntoView({ block: "nearest" });
    }
}
function centreErrorBox() {
    const style = box.style;
    if (!box.open || wholeWindowSeen()) {
        // Where the browser centres a dialog: the whole window.
        style.margin = style.left = style.top = style.minWidth = style.maxWidth = "";
        style.maxHeight = "";
        return;
    }
    // Within what is seen, with a margin, as small as the text allows.
    style.minWidth = `${Math.min(260, visual.width - 16)}px`;
    style.maxWidth = `${visual.width - 16}px`;
    style.maxHeight = `${visual.height - 16}px`;
    style.margin = "0";
    style.left = `${visual.offsetLeft + Math.max(0, (visual.width - box.offsetWidth) / 2)}px`;
    style.top = `${visual.offsetTop + Math.max(0, (visual.height - box.offsetHeight) / 2)}px`;
}
function followVisualViewport() {
    document.documentElement.style.setProperty("--keyboard", `${keyboardHeight()}px`);
    centreErrorBox();
    requestAnimationFrame(keepTypingInView);
}

if (visual) {
    visual.addEventListener("resize", followVisualViewport);
    visual.addEventListener("scroll", centreErrorBox);
    document.addEventListener("focusin", () => requestAnimationFrame(keepTypingInView));
    new ResizeObserver(centreErrorBox).observe(box);
}
