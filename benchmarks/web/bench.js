// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// Loads the web edition in headless Chromium, from a local static server and from file://,
// alternating with a baseline page (the same controls and pictures as plain HTML, with no
// script and no web fonts) in the same run. Prints medians; it never fails on a time.
//
// Usage: node bench.js SITE_FOLDER BASELINE_FOLDER [runs]
"use strict";

const path = require("node:path");
const { pathToFileURL } = require("node:url");
const { serve, launch } = require("../../tests/web/support.js");

const [site, baseline, runsText] = process.argv.slice(2);
const runs = Number(runsText || 15);

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = Math.floor(sorted.length / 2);
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

async function load(browser, url, isPage) {
    const page = await browser.newPage();
    await page.setViewport({ width: 1100, height: 640 });
    await page.setCacheEnabled(false);
    const session = await page.createCDPSession();
    await session.send("Network.enable");
    // Every run a first visit: the offline worker would serve later runs from its cache.
    await session.send("Network.setBypassServiceWorker", { bypass: true });
    let bytes = 0;
    const urls = new Set();
    session.on("Network.responseReceived", (event) => urls.add(event.response.url));
    session.on("Network.loadingFinished", (event) => {
        bytes += event.encodedDataLength;
    });
    await page.goto(url, { waitUntil: "load" });
    if (isPage) await page.waitForFunction(() => document.documentElement.dataset.core === "ready");
    await page.evaluate(() => document.fonts.ready);
    // Let the paint timing entries settle.
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => setTimeout(done, 50))));
    const timing = await page.evaluate(() => ({
        fcp: performance.getEntriesByName("first-contentful-paint")[0]?.startTime ?? NaN,
        ready: performance.getEntriesByName("vych-core-ready")[0]?.startTime ?? -1,
    }));
    await page.close();
    return { ...timing, bytes, files: urls.size };
}

// The page with its core loaded.
async function readyPage(browser, url) {
    const page = await browser.newPage();
    await page.goto(url, { waitUntil: "load" });
    await page.waitForFunction(() => document.documentElement.dataset.core === "ready");
    return page;
}

async function calculationTime(browser, url) {
    const page = await readyPage(browser, url);
    const times = await page.evaluate(async () => {
        const set = (id, text) => { document.getElementById(id).value = text; };
        const cases = [["Параллелепипед", "2", "3", "4", ""], ["Пирамида", "2", "3", "4", "5"],
                       ["Цилиндр", "", "", "4", "5"], ["Шар", "", "", "", "100000"]];
        const item = document.getElementById("N2");
        const result = [];
        for (let round = 0; round < 200; ++round) {
            const [name, a, b, h, lr] = cases[round % cases.length];
            set("Edit2", name); set("Edit3", a); set("Edit4", b); set("Edit5", h); set("Edit9", lr);
            const start = performance.now();
            for (let n = 0; n < 50; ++n) item.click();
            // Each command continues once the (ready) core's promise answers; this await comes
            // back after all fifty have run.
            await Promise.resolve();
            result.push((performance.now() - start) / 50);
        }
        // The sphere of radius 100000 came last: its volume shows that the commands ran.
        return { result, volume: document.getElementById("Edit7").value };
    });
    await page.close();
    return { time: median(times.result), volume: times.volume };
}

// The same command on a field of a million digits: the text into the core and the error box's
// parts back, to the box opening (its first frame is the error-box benchmark's).
async function longFieldTime(browser, url) {
    const page = await readyPage(browser, url);
    const times = await page.evaluate(async () => {
        const set = (id, text) => { document.getElementById(id).value = text; };
        set("Edit2", "Цилиндр"); set("Edit5", "4"); set("Edit9", "7".repeat(1000000));
        const box = document.getElementById("ErrorBox");
        const item = document.getElementById("N2");
        const result = [];
        for (let round = 0; round < 40; ++round) {
            const start = performance.now();
            item.click();
            // The command goes on after the core's (settled) promise: a few turns at most.
            for (let turn = 0; turn < 100 && !box.open; ++turn) await Promise.resolve();
            if (!box.open) return null;
            result.push(performance.now() - start);
            box.close();
        }
        return result;
    });
    await page.close();
    return times ? median(times) : NaN;
}

async function main() {
    const pageServer = await serve(site);
    const baseServer = await serve(baseline);
    const browser = await launch();
    const kinds = {
        "page, http": [pageServer.url, true],
        "baseline, http": [baseServer.url, false],
        "page, file://": [pathToFileURL(path.join(site, "index.html")).href, true],
        "baseline, file://": [pathToFileURL(path.join(baseline, "index.html")).href, false],
    };
    const samples = Object.fromEntries(Object.keys(kinds).map((k) => [k, []]));
    for (let round = -1; round < runs; ++round) {
        for (const [kind, [url, isPage]] of Object.entries(kinds)) {
            const sample = await load(browser, url, isPage);
            if (round >= 0) samples[kind].push(sample);
        }
    }
    const calc = await calculationTime(browser, pageServer.url);
    const longField = await longFieldTime(browser, pageServer.url);
    await browser.close();
    await pageServer.close();
    await baseServer.close();

    const row = (kind) => {
        const s = samples[kind];
        return { fcp: median(s.map((x) => x.fcp)), ready: median(s.map((x) => x.ready)),
                 bytes: median(s.map((x) => x.bytes)), files: median(s.map((x) => x.files)) };
    };
    console.log(`Medians of ${runs} loads each, alternating, after one warm-up round:`);
    for (const kind of Object.keys(kinds)) {
        const r = row(kind);
        const ready = r.ready < 0 ? "" : `, core ready ${r.ready.toFixed(1)} ms (${(r.ready - r.fcp).toFixed(1)} ms after first paint)`;
        const bytes = kind.endsWith("http") ? `, ${r.bytes} bytes transferred (gzip) in ${r.files} files` : "";
        console.log(`  ${kind}: first contentful paint ${r.fcp.toFixed(1)} ms${ready}${bytes}`);
    }
    for (const where of ["http", "file://"]) {
        const ratio = row(`page, ${where}`).fcp / row(`baseline, ${where}`).fcp;
        console.log(`  first contentful paint, page / baseline (${where}): ${ratio.toFixed(2)}x`);
    }
    console.log(`  one calculation inside the page (the menu command, texts in and out): ${(calc.time * 1000).toFixed(1)} µs (last volume ${calc.volume})`);
    console.log(`  the same with a million digits in a field, to the error box: ${longField.toFixed(2)} ms`);
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
