// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// «Расчёты»: the core finds the solid, converts its dimensions and says what to show; each
// result is told after its caption, the label the page made its buddy.
async function N2Click() {
    const core = await coreReady;
    const fields = await fieldsReady;
    if (separator === null) separator = readSeparator();
    const answer = core.calculate(fields.inputs.map((id) => $(id).value), separator,
                                  fields.results.map((id) => $(id).labels[0].textContent));
    if (answer.calculated) {
        fields.results.forEach((id, k) => { $(id).value = answer.results[k]; });
        announce(answer.announcement);
    }
    if (answer.failed) showError(answer.box);
}
