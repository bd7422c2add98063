// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// The core as the page ships it: core.js, loaded by the page in this browser, given the rows of
// the core's case tables that its functions reach (the calculations, the room a control has, the
// verdict fitted) and a seeded sample of commands, with what the desktop's native core shows for
// each (the plain runner's --rows, VYCH_CASES). Every digit of every result and every error box
// must be the same: a build setting of core.js that changes one fails here, in both browsers.
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const { spawnSync } = require("node:child_process");
const { openPage, servedSite } = require("./support.js");

const site = servedSite();
const sampleSize = 20000;
const seed = 20261224;

// The native runner's rows, asked for once: both tests take their part of the same run.
let nativeRows;
function rows() {
    if (nativeRows) return nativeRows;
    const runner = process.env.VYCH_CASES;
    assert.ok(runner, "VYCH_CASES names the native runner of the core's case tables");
    const run = spawnSync(runner, ["--rows", String(sampleSize), String(seed)],
                          { encoding: "utf8", maxBuffer: 1 << 28 });
    assert.equal(run.status, 0, `${runner} --rows failed: ${run.stderr}`);
    nativeRows = run.stdout.trim().split("\n").map((line) => JSON.parse(line));
    return nativeRows;
}

// Each row through a core of its own, made by the page's core.js; what differs comes back.
function throughCore(page, given) {
    return page.evaluate(async (given) => {
        const core = await Promise.resolve().then(() => createCore());
        const inputs = core.fields().inputs;
        // What the window shows, as the page makes it: the box quotes its field's own text.
        const shown = (answer, texts) => {
            if (answer.calculated) return [`R ${answer.results.join(" ")}`, ""];
            if (!answer.failed) return ["N", ""];
            const box = answer.box;
            const whole = box.field ? box.before + texts[inputs.indexOf(box.field)] + box.after
                : box.whole;
            return [`E ${whole}`, box.field];
        };
        const differ = [];
        let checked = 0;
        for (const row of given) {
            let found;
            let expected;
            if (row.call === "calculate") {
                const answer = core.calculate(row.inputs, row.separator, ["", "", ""]);
                found = shown(answer, row.inputs);
                expected = [row.shown, row.field];
            } else if (row.call === "freeArea") {
                const room = core.freeArea(row.place, row.others);
                found = [room.left, room.top, room.width, room.height];
                expected = [row.room.left, row.room.top, row.room.width, row.room.height];
            } else {
                // Each line holds unitsPerLine UTF-16 units, as the tables measure.
                const linesTaken = (tried) => Math.ceil((tried.prefix.length + tried.suffix.length
                    + (tried.shortened ? tried.cut.head + tried.cut.mark.length + tried.cut.tail
                        : row.surname.length)) / row.unitsPerLine);
                const verdict = core.fitVerdict(row.yes, row.surname, row.roomHeight, row.lineHeight,
                                                linesTaken);
                found = [verdict.shortened, verdict.shortened ? verdict.cut.head : 0,
                         verdict.shortened ? verdict.cut.tail : 0];
                expected = [row.shortened, row.head, row.tail];
            }
            ++checked;
            if (JSON.stringify(found) !== JSON.stringify(expected) && differ.length < 5)
                differ.push({ row: row.row, inputs: row.inputs, found, expected });
        }
        return { checked, differ };
    }, given);
}

test("the case tables' rows give through core.js what they give the native core", async () => {
    const tables = rows().filter((row) => row.row !== "sample");
    for (const call of ["calculate", "freeArea", "fitVerdict"])
        assert.ok(tables.some((row) => row.call === call), `no rows of ${call}`);
    const page = await openPage(site.browser, site.server.url);
    const { checked, differ } = await throughCore(page, tables);
    assert.deepEqual(differ, []);
    assert.equal(checked, tables.length);
    assert.deepEqual(page.problems, []);
    await page.close();
});

test(`${sampleSize} seeded commands show through core.js what the native core shows`, async () => {
    const sample = rows().filter((row) => row.row === "sample");
    assert.equal(sample.length, sampleSize);
    for (const kind of ["R", "E", "N"])
        assert.ok(sample.some((row) => row.shown.startsWith(kind)), `no command shows ${kind}`);
    const page = await openPage(site.browser, site.server.url);
    const { checked, differ } = await throughCore(page, sample);
    assert.deepEqual(differ, []);
    assert.equal(checked, sampleSize);
    await page.close();
});
