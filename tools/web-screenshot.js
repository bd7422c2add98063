// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// Saves a picture of the web edition's window as headless Chromium draws it.
// Usage: node tools/web-screenshot.js OUTPUT.png [scale]   (after bash tools/web.sh build)
"use strict";

const { siteFolder, serve, launch, openPage } = require("../tests/web/support.js");

async function main() {
    const [output, scaleText] = process.argv.slice(2);
    const server = await serve(siteFolder());
    const browser = await launch();
    try {
        const page = await openPage(browser, server.url, { scale: Number(scaleText || 1) });
        await page.evaluate(() => document.fonts.ready);
        // The keyboard's place is not part of the picture, as in the desktop's.
        await page.evaluate(() => document.activeElement.blur());
        const box = await page.$eval("#Form1", (e) => {
            const r = e.getBoundingClientRect();
            return { x: r.left, y: r.top, width: r.width, height: r.height };
        });
        await page.screenshot({ path: output, clip: box });
        console.log(`== Saved ${output}`);
    } finally {
        await browser.close();
        await server.close();
    }
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
