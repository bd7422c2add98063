// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// The page's error box in headless Chromium, as a pupil meets it: the field that had the
// keyboard holds one letter or a million digits, «Выполнить» → «Расчёты» is clicked, and the
// time runs from the click to the first frame with the box open. Alternates the two texts in one
// run, without and with the renderer's accessibility (what a screen reader turns on), and prints
// medians, their difference and ratio; it never fails on a time.
//
// Usage: node page.js SITE_FOLDER [runs]
"use strict";

const path = require("node:path");
const { pathToFileURL } = require("node:url");
const puppeteer = require("puppeteer-core");
// Chromium: its renderer accessibility can be forced on from the command line.
process.env.VYCH_BROWSER = "chromium";
const { browserPath } = require("../../tests/web/support.js");

const [site, runsText] = process.argv.slice(2);
const runs = Number(runsText || 7);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function measure(page, text) {
    await page.evaluate((text) => {
        document.getElementById("Edit2").value = "Цилиндр";
        document.getElementById("Edit5").value = "4";
        const field = document.getElementById("Edit9");
        field.value = text;
        field.focus();
        const box = document.getElementById("ErrorBox");
        window.boxTime = new Promise((resolve) => {
            let clicked;
            document.getElementById("N2").addEventListener("click", () => {
                clicked = performance.now();
            }, { capture: true, once: true });
            new MutationObserver((_changes, observer) => {
                if (!box.open) return;
                observer.disconnect();
                requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - clicked)));
            }).observe(box, { attributes: true });
        });
    }, text);
    await page.click("#N1");
    await page.waitForSelector("#N2", { visible: true });
    await page.click("#N2");
    const time = await page.evaluate(() => window.boxTime);
    await page.keyboard.press("Escape");
    await page.waitForFunction(() => !document.getElementById("ErrorBox").open);
    return time;
}

(async () => {
    for (const accessibility of [false, true]) {
        const args = ["--disable-background-networking", "--disable-component-update",
                      "--disable-sync", "--no-first-run", "--disable-gpu"];
        if (accessibility) args.push("--force-renderer-accessibility");
        if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
        const browser = await puppeteer.launch({ executablePath: browserPath, headless: true,
                                                 args, protocolTimeout: 60000 });
        const page = await browser.newPage();
        await page.setViewport({ width: 1100, height: 640 });
        await page.goto(pathToFileURL(path.join(site, "index.html")).href, { waitUntil: "load" });
        await page.waitForFunction(() => document.documentElement.dataset.core === "ready");
        const times = { letter: [], million: [] };
        for (let run = 0; run < runs; ++run) {
            times.letter.push(await measure(page, "x"));
            times.million.push(await measure(page, "7".repeat(1000000)));
        }
        const letter = median(times.letter);
        const million = median(times.million);
        console.log(`accessibility ${accessibility ? "on " : "off"}: one letter ${letter.toFixed(1)} ms, `
                    + `a million digits ${million.toFixed(1)} ms: +${(million - letter).toFixed(1)} ms, `
                    + `${(million / letter).toFixed(2)}x`);
        await browser.close();
    }
})();
