// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// «Да» and «Нет»: the surname exactly as typed, between the core's two phrases, on as many
// lines as the verdict's area holds; the core fits it, shortening a surname too long, and
// the whole sentence stays in the tooltip and the accessible name.
const verdict = $("Label3");
let verdictArea = null;
// The room the window leaves the verdict, by the core's rule, from the controls' places.
function fitVerdictArea(core) {
    const place = (e) => ({ left: e.offsetLeft, top: e.offsetTop,
                            width: e.offsetWidth, height: e.offsetHeight });
    const others = Array.from(verdict.parentElement.children)
        .filter((e) => e !== verdict && !e.hidden);
    verdictArea = core.freeArea(place(verdict), others.map(place));
    verdict.style.maxWidth = `${verdictArea.width}px`;
    verdict.style.maxHeight = `${verdictArea.height}px`;
}
async function showVerdict(yes) {
    const surname = $("Edit1").value;
    if (surname.length === 0) return;
    const core = await coreReady;
    if (verdictArea === null) fitVerdictArea(core);
    const show = (shown) => verdict.replaceChildren(...sentence(
        shown.prefix, shown.shortened ? cutText(surname, shown.cut) : surname, shown.suffix));
    const style = getComputedStyle(verdict);
    const lineHeight = parseFloat(style.lineHeight);
    // The lines the sentence takes, shown so.
    const linesTaken = (shown) => {
        show(shown);
        return Math.ceil((verdict.scrollHeight - 0.5) / lineHeight);
    };
    const shown = core.fitVerdict(yes, surname, parseFloat(style.maxHeight), lineHeight,
                                  linesTaken);
    show(shown);
    const whole = shown.prefix + surname + shown.suffix;
    verdict.title = shown.shortened ? whole : "";
    verdict.setAttribute("aria-label", whole);
}
// The room depends on the layout, which a turned device or a resized window changes.
window.addEventListener("resize", () => {
    verdictArea = null;
});
function Button1Click() {
    return showVerdict(true);
}
function Button2Click() {
    return showVerdict(false);
}

$("Button1").addEventListener("click", Button1Click);
$("Button2").addEventListener("click", Button2Click);
