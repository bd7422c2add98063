// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// Calculations typed into the page as a user types them give exactly the desktop core's texts:
// the core's own table, its error order, and a seeded sample compared with the native core.
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const { spawnSync } = require("node:child_process");
const { openPage, typeInto, chooseMenu, fieldTexts, servedSite } = require("./support.js");
const { solids, errors, unmatched } = require("./solids.js");

const languages = { point: "en-US", comma: "ru-RU" };
// One page for each separator.
const pages = {};
servedSite(async ({ browser, server }) => {
    for (const [separator, language] of Object.entries(languages))
        pages[separator] = await openPage(browser, server.url, { language });
});

// Only the page in front gets the keyboard and its frames drawn.
let inFront = null;
async function front(page) {
    if (inFront !== page) {
        await page.bringToFront();
        inFront = page;
    }
    return page;
}

async function typeFields(page, [name, a, b, h, lr]) {
    await typeInto(page, "Edit2", name);
    await typeInto(page, "Edit3", a);
    await typeInto(page, "Edit4", b);
    await typeInto(page, "Edit5", h);
    await typeInto(page, "Edit9", lr);
}

for (const [row, separator, ...texts] of solids) {
    test(`table: ${row}`, async () => {
        const page = await front(pages[separator]);
        await typeFields(page, texts.slice(0, 5));
        await chooseMenu(page, "N2");
        const shown = await fieldTexts(page);
        assert.deepEqual([shown.Edit6, shown.Edit7, shown.Edit8], texts.slice(5));
    });
}

for (const [row, ...texts] of errors) {
    test(`error order: ${row}`, async () => {
        const page = await front(pages.point);
        await typeInto(page, "Edit6", "before 6");
        await typeInto(page, "Edit7", "before 7");
        await typeInto(page, "Edit8", "before 8");
        await typeFields(page, texts.slice(0, 5));
        const before = await fieldTexts(page);
        await chooseMenu(page, "N2");
        await page.waitForSelector("#ErrorBox[open]");
        assert.equal(await page.$eval("#ErrorText", (e) => e.textContent), texts[5]);
        await page.click("#ErrorOk");
        await page.waitForSelector("#ErrorBox:not([open])");
        assert.deepEqual(await fieldTexts(page), before, "the page is as it was");
    });
}

test("names that match no solid change nothing", async () => {
    const page = await front(pages.point);
    for (const name of unmatched) {
        await typeFields(page, [name, "2", "3", "4", "5"]);
        await typeInto(page, "Edit6", "kept");
        const before = await fieldTexts(page);
        await chooseMenu(page, "N2");
        assert.deepEqual(await fieldTexts(page), before, JSON.stringify(name));
        assert.equal(await page.$("#ErrorBox[open]"), null);
    }
});

// A small seeded generator, so a failure can be run again exactly.
function generator(seed) {
    let state = seed >>> 0;
    const next = () => {
        state = (state + 0x6d2b79f5) >>> 0;
        let t = state;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
    const pick = (items) => items[Math.floor(next() * items.length)];
    const integer = (low, high) => low + Math.floor(next() * (high - low + 1));
    const dimension = () => {
        switch (integer(0, 9)) {
        case 0: return String(integer(-2147483648, 2147483647));
        case 1: return pick(["2147483647", "-2147483648", "2147483648", "-2147483649", "0", "-0"]);
        case 2: return `$${integer(0, 0xffffffff).toString(16)}`;
        case 3: return `${pick(["0x", "0X", "x", "X"])}${integer(0, 0xffff).toString(16).toUpperCase()}`;
        case 4: return `${" ".repeat(integer(1, 3))}${integer(-99, 99)}`;
        case 5: return pick(["", " ", "1.5", "1,5", "7 ", "abc", "+", "--1", "1e3", "$", "٣", "$100000000"]);
        case 6: return `+${integer(0, 100000)}`;
        default: return String(integer(-3000, 3000));
        }
    };
    const name = () => pick(["Параллелепипед", "Пирамида", "Цилиндр", "Шар", "Параллелепипед",
        "Пирамида", "Цилиндр", "Шар", "шар", "Шар ", "Куб", ""]);
    return () => [name(), dimension(), dimension(), dimension(), dimension()];
}

const hex = (text) => (text === "" ? "-" : Buffer.from(text, "utf8").toString("hex"));
const unhex = (text) => (text === "-" ? "" : Buffer.from(text, "hex").toString("utf8"));

function nativeAnswers(inputs) {
    const lines = inputs.map(([separator, fields]) =>
        [...fields, separator].map(hex).join(" ")).join("\n") + "\n";
    const run = spawnSync(process.env.VYCH_ANSWERS, [], { input: lines, encoding: "utf8" });
    assert.equal(run.status, 0, `the native helper failed: ${run.stderr}`);
    return run.stdout.trim().split("\n").map((line) => {
        const [kind, ...texts] = line.split(" ");
        return { kind, texts: texts.map(unhex) };
    });
}

test("a seeded sample of generated inputs gives what the native core gives", { skip: !process.env.VYCH_ANSWERS && "VYCH_ANSWERS names no native helper" }, async () => {
    const seed = Number(process.env.VYCH_SEED || 20261224);
    const count = Number(process.env.VYCH_SAMPLE || 300);
    const next = generator(seed);
    const inputs = [];
    for (let n = 0; n < count; ++n) inputs.push([n % 2 ? "," : ".", next()]);
    const answers = nativeAnswers(inputs);
    assert.equal(answers.length, count);
    const counts = { R: 0, E: 0, N: 0 };
    for (let n = 0; n < count; ++n) {
        const [separator, fields] = inputs[n];
        const page = await front(pages[separator === "," ? "comma" : "point"]);
        const ids = ["Edit2", "Edit3", "Edit4", "Edit5", "Edit9"];
        // Each field typed afresh: select all, then the text arrives as typed text.
        for (let i = 0; i < ids.length; ++i) {
            await page.focus(`#${ids[i]}`);
            await page.keyboard.down("Control");
            await page.keyboard.press("a");
            await page.keyboard.up("Control");
            await page.keyboard.press("Backspace");
            if (fields[i]) await page.keyboard.sendCharacter(fields[i]);
        }
        await page.evaluate(() => {
            for (const id of ["Edit6", "Edit7", "Edit8"]) document.getElementById(id).value = "";
        });
        await chooseMenu(page, "N2");
        const answer = answers[n];
        const where = `input ${n} of seed ${seed}: ${JSON.stringify(fields)}, "${separator}"`;
        counts[answer.kind] += 1;
        if (answer.kind === "E") {
            await page.waitForSelector("#ErrorBox[open]");
            assert.equal(await page.$eval("#ErrorText", (e) => e.textContent), answer.texts[0], where);
            await page.keyboard.press("Escape");
            await page.waitForSelector("#ErrorBox:not([open])");
        } else {
            const shown = await fieldTexts(page);
            const expected = answer.kind === "R" ? answer.texts : ["", "", ""];
            assert.deepEqual([shown.Edit6, shown.Edit7, shown.Edit8], expected, where);
        }
    }
    assert.ok(counts.R > count / 4 && counts.E > count / 10 && counts.N > 0, JSON.stringify(counts));
});
