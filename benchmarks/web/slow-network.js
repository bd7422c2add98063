// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// A first visit on a slow school network, emulated by Chromium's DevTools protocol: 1.6 Mbit/s
// each way and 150 ms of round trip, on a large phone (iPhone 12 Pro's descriptor, so the @2x
// pictures) and on a classroom computer (1100 × 640, the plain pictures). A calculation is asked
// for as soon as the page's fields exist; it is done once the core has arrived. Prints medians of
// the first paint, the core ready, the first result, the bytes transferred by then and in the
// whole visit (until the page's own requests are done: its faces too), from a server that
// compresses (gzip) and from one that does not (Python's http.server, as tools/web.sh serves),
// and the first paint of the baseline page (the same controls and pictures as plain HTML) on the
// same network in the same run, as a ratio.
// Never fails on a time.
//
// Usage: node slow-network.js SITE_FOLDER BASELINE_FOLDER [runs]
"use strict";

const { KnownDevices } = require("puppeteer-core");
const { serve, launch } = require("../../tests/web/support.js");

const [site, baseline, runsText] = process.argv.slice(2);
const runs = Number(runsText || 7);
const network = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8,
                  uploadThroughput: 1.6e6 / 8 };

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)];
};

const screens = [["large phone", KnownDevices["iPhone 12 Pro"]],
                 ["computer", { viewport: { width: 1100, height: 640 }, userAgent: "" }]];

async function visit(browser, url, device, calculate = true) {
    // A fresh profile each time: nothing cached, no worker yet.
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    if (device.userAgent) await page.emulate(device);
    else await page.setViewport(device.viewport);
    const session = await page.createCDPSession();
    await session.send("Network.enable");
    await session.send("Network.setCacheDisabled", { cacheDisabled: true });
    await session.send("Network.emulateNetworkConditions", network);
    let bytes = 0;
    // Requests of the page itself (the offline worker's own, which store the rest, are not
    // counted), for the whole visit: until they are all done and none follows for half a second.
    const inFlight = new Set();
    let lastDone = performance.now();
    session.on("Network.requestWillBeSent", (event) => inFlight.add(event.requestId));
    session.on("Network.loadingFinished", (event) => {
        bytes += event.encodedDataLength;
        inFlight.delete(event.requestId);
        lastDone = performance.now();
    });
    session.on("Network.loadingFailed", (event) => {
        inFlight.delete(event.requestId);
        lastDone = performance.now();
    });
    if (calculate) await page.evaluateOnNewDocument(() => {
        document.addEventListener("DOMContentLoaded", () => {
            const $ = (id) => document.getElementById(id);
            $("Edit2").value = "Цилиндр";
            $("Edit5").value = "4";
            $("Edit9").value = "5";
            $("N2").click();
            const look = () => {
                if ($("Edit7").value) window.firstResult = performance.now();
                else requestAnimationFrame(look);
            };
            look();
        });
    });
    await page.goto(url, { waitUntil: calculate ? "domcontentloaded" : "load" });
    if (calculate) await page.waitForFunction(() => window.firstResult !== undefined, { timeout: 30000 });
    else await page.waitForFunction(() => performance.getEntriesByName("first-contentful-paint").length > 0);
    const figures = await page.evaluate(() => ({
        paint: performance.getEntriesByName("first-contentful-paint")[0]?.startTime ?? NaN,
        ready: performance.getEntriesByName("vych-core-ready")[0]?.startTime ?? NaN,
        result: window.firstResult,
        volume: document.getElementById("Edit7").value,
    }));
    // What was sent until the first result, and in the whole visit: the page's faces too, once
    // its text is drawn in them.
    figures.bytes = bytes;
    await page.evaluate(() => document.fonts.ready);
    while (inFlight.size > 0 || performance.now() - lastDone < 500)
        await new Promise((resolve) => setTimeout(resolve, 50));
    figures.visit = bytes;
    await context.close();
    return figures;
}

async function main() {
    const browser = await launch();
    try {
        for (const [screen, device] of screens) for (const compress of [true, false]) {
            const server = await serve(site, { compress });
            const baseServer = await serve(baseline, { compress });
            await visit(browser, server.url, device);
            const all = [];
            const base = [];
            for (let n = 0; n < runs; ++n) {
                all.push(await visit(browser, server.url, device));
                base.push(await visit(browser, baseServer.url, device, false));
            }
            await server.close();
            await baseServer.close();
            const basePaint = median(base.map((f) => f.paint));
            const m = (key) => median(all.map((f) => f[key]));
            console.log(`== ${screen}, ${compress ? "gzip server" : "server without compression"}, `
                + `1.6 Mbit/s, 150 ms RTT, medians of ${runs}: first paint ${Math.round(m("paint"))} ms `
                + `(${(m("paint") / basePaint).toFixed(2)}× the baseline's ${Math.round(basePaint)} ms), `
                + `core ready ${Math.round(m("ready"))} ms, first result ${Math.round(m("result"))} ms `
                + `(volume ${all[0].volume}), ${Math.round(m("bytes") / 1000)} kB transferred by then, `
                + `${Math.round(m("visit") / 1000)} kB in the whole visit`);
        }
    } finally {
        await browser.close();
    }
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
