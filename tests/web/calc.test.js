// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// Calculations through the page's wiring: the fields the core reads, the results it writes, the
// error box it asks for, and the decimal separator the browser's languages give. The core's own
// tables run on the same WebAssembly core under Node (calc_on_wasm); here a few rows show that
// the page hands each field to the right input and shows what comes back.
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const { openPage, typeInto, chooseMenu, fieldTexts, servedSite } = require("./support.js");

const site = servedSite();

async function typeFields(page, [name, a, b, h, lr]) {
    await typeInto(page, "Edit2", name);
    await typeInto(page, "Edit3", a);
    await typeInto(page, "Edit4", b);
    await typeInto(page, "Edit5", h);
    await typeInto(page, "Edit9", lr);
}
const results = async (page) => {
    const shown = await fieldTexts(page);
    return [shown.Edit6, shown.Edit7, shown.Edit8];
};
// A field's text set as a paste would leave it, for texts no keyboard types.
const setField = (page, id, text) => page.$eval(`#${id}`, (e, value) => {
    e.value = value;
    e.dispatchEvent(new Event("input", { bubbles: true }));
}, text);
const errorText = (page) => page.$eval("#ErrorText", (e) => e.textContent);
async function closeBox(page) {
    await page.keyboard.press("Escape");
    await page.waitForSelector("#ErrorBox:not([open])");
}

// Each field to its own input: a, b, h and l all differ and each counts in the results.
const rows = [
    ["box", "en-US", ["Параллелепипед", "2", "3", "4", "not read"], ["40", "24", "52"]],
    ["pyramid", "en-US", ["Пирамида", "2", "3", "4", "5"], ["25", "8", "31"]],
    ["cylinder, comma", "ru-RU", ["Цилиндр", "not read", "not read", "4", "5"], ["125,6", "314", "282,6"]],
    ["sphere", "en-US", ["Шар", "not read", "not read", "not read", "2"], ["50.24", "33.4933333333333", "Нет"]],
];
for (const [row, language, fields, expected] of rows) {
    test(`a calculation through the page: ${row}`, async () => {
        const page = await openPage(site.browser, site.server.url, { language });
        await typeFields(page, fields);
        await chooseMenu(page, "N2");
        assert.deepEqual(await results(page), expected);
        await page.close();
    });
}

test("the first bad dimension is reported from its own field, and nothing else changes", async () => {
    const page = await openPage(site.browser, site.server.url);
    for (const [fields, reported] of [
        [["Параллелепипед", "a?", "b?", "h?", "1"], "a?"],
        [["Параллелепипед", "1", "b?", "h?", "1"], "b?"],
        [["Пирамида", "1", "1", "h?", "l?"], "h?"],
        [["Шар", "a?", "b?", "h?", " "], " "],
    ]) {
        await typeInto(page, "Edit6", "kept");
        await typeFields(page, fields);
        const before = await fieldTexts(page);
        await chooseMenu(page, "N2");
        await page.waitForSelector("#ErrorBox[open]");
        assert.equal(await errorText(page), `'${reported}' is not a valid integer value.`);
        assert.equal(await page.$eval("#ErrorDetails", (e) => e.hidden), true, "nothing to detail");
        await closeBox(page);
        assert.deepEqual(await fieldTexts(page), before, "the page is as it was");
    }
    // A name that matches no solid: no box, nothing written.
    await typeFields(page, ["Шар ", "1", "1", "1", "1"]);
    await chooseMenu(page, "N2");
    assert.deepEqual(await results(page), ["kept", "", ""]);
    assert.equal(await page.$("#ErrorBox[open]"), null);
    await page.close();
});

test("the separator follows the browser's languages when they change", async () => {
    const page = await openPage(site.browser, site.server.url, { language: "en-US" });
    await typeFields(page, ["Цилиндр", "", "", "4", "5"]);
    await chooseMenu(page, "N2");
    assert.deepEqual(await results(page), ["125.6", "314", "282.6"]);
    // As the browser does when the user reorders the languages in its settings.
    await page.evaluate(() => {
        Object.defineProperty(navigator, "languages", { get: () => ["ru-RU"], configurable: true });
        Object.defineProperty(navigator, "language", { get: () => "ru-RU", configurable: true });
        window.dispatchEvent(new Event("languagechange"));
    });
    await chooseMenu(page, "N2");
    assert.deepEqual(await results(page), ["125,6", "314", "282,6"]);
    await page.close();
});

test("a million digits make a box of the core's start … end, the whole text in its details", async () => {
    const page = await openPage(site.browser, site.server.url);
    await typeInto(page, "Edit2", "Шар");
    // A lone surrogate at the start, which no UTF-8 text can carry: quoted as the field holds it.
    const typed = `\uD800${"9".repeat(999999)}`;
    await setField(page, "Edit9", typed);
    await chooseMenu(page, "N2");
    await page.waitForSelector("#ErrorBox[open]");
    const box = await page.evaluate(() => {
        const dialog = document.getElementById("ErrorBox").getBoundingClientRect();
        return {
            typed: document.querySelector("#ErrorText bdi").textContent,
            text: document.getElementById("ErrorText").textContent,
            detailsShown: !document.getElementById("ErrorDetails").hidden,
            whole: document.getElementById("ErrorWhole").textContent,
            height: dialog.height,
            fits: dialog.bottom <= window.innerHeight && dialog.top >= 0,
        };
    });
    assert.equal(box.typed, `\uD800${"9".repeat(23)}…${"9".repeat(24)}`);
    assert.equal(box.text, `'${box.typed}' is not a valid integer value.`);
    assert.ok(box.fits && box.height < 300, `the box is ${box.height} px tall`);
    assert.ok(box.detailsShown, "the details are offered");
    assert.equal(box.whole, `'${typed}' is not a valid integer value.`);
    await closeBox(page);
    await page.close();
});

test("a lone surrogate typed into a dimension is quoted as the field holds it", async () => {
    const page = await openPage(site.browser, site.server.url);
    await typeInto(page, "Edit2", "Цилиндр");
    await setField(page, "Edit5", "4\uDC00");
    await chooseMenu(page, "N2");
    await page.waitForSelector("#ErrorBox[open]");
    assert.equal(await errorText(page), "'4\uDC00' is not a valid integer value.");
    await closeBox(page);
    await page.close();
});
