// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// The page on phones and tablets, as puppeteer's device descriptors emulate them in Chromium
// (touch, a mobile viewport) and as a narrow Firefox window shows it: text a pupil reads without
// zooming, controls a finger hits, nothing beyond the screen's width, the lesson done by touch;
// and at the window's width the page is still the window, pixel for pixel. The pictures it sends
// as PNG hold the BMPs' very pixels.
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");
const { KnownDevices } = require("puppeteer-core");
const { browserName, needsDevTools, siteFile, openPage, fieldTexts, servedSite } = require("./support.js");

const site = servedSite();
const repo = path.join(__dirname, "..", "..");
const assets = path.join(repo, "assets");

// The sizes a finger and an eye need (WCAG's target size, and text a phone shows at 100 %).
const TARGET = 44;
const TEXT = 16;

// Chromium: a small phone, a large one upright and turned, a tablet. Firefox over WebDriver
// BiDi emulates no mobile device: a narrow window with touch.
const devices = browserName === "chromium"
    ? [["small phone", KnownDevices["iPhone SE"]],
       ["large phone, upright", KnownDevices["iPhone 12 Pro"]],
       ["large phone, landscape", KnownDevices["iPhone 12 Pro landscape"]],
       ["tablet", KnownDevices["iPad Mini"]]]
    : [["narrow window", { viewport: { width: 360, height: 740, hasTouch: true } }]];

async function openOn(device) {
    const page = await openPage(site.browser, site.server.url,
        { device: device.userAgent ? device : null });
    if (!device.userAgent) await page.setViewport(device.viewport);
    return page;
}

// A phone upright and turned: a device descriptor's two forms, or a narrow window's.
const [upright, turned] = browserName === "chromium"
    ? [KnownDevices["iPhone 12 Pro"], KnownDevices["iPhone 12 Pro landscape"]]
    : [devices[0][1], { viewport: { ...devices[0][1].viewport, width: devices[0][1].viewport.height,
                                    height: devices[0][1].viewport.width } }];
const turn = (page, device) => (device.userAgent ? page.emulate(device) : page.setViewport(device.viewport));

// What the table measures, from the layout: the zoom the page opens at, the text of a
// caption, a field and the menu on the screen, and «Расчёты» as a finger meets it.
async function sizes(page) {
    return page.evaluate(() => {
        const $ = (id) => document.getElementById(id);
        const scale = window.visualViewport.scale;
        const px = (id) => parseFloat(getComputedStyle($(id)).fontSize) * scale;
        $("N1").click();
        const item = $("N2").getBoundingClientRect();
        $("N1").click();
        return { scale, caption: px("Label1"), field: px("Edit1"), menu: px("N1"),
                 target: [item.width * scale, item.height * scale] };
    });
}

// Every piece of text below the minimum, every control smaller than a fingertip, and anything
// standing out beyond the page's width, with the menu open so that its items count too.
async function faults(page, minimumText, minimumTarget) {
    return page.evaluate((text, target) => {
        const found = [];
        document.getElementById("N1").click();
        const width = document.documentElement.clientWidth;
        if (document.documentElement.scrollWidth > width)
            found.push(`scrolls sideways: ${document.documentElement.scrollWidth} > ${width}`);
        for (const e of document.querySelectorAll("#Form1 *")) {
            const r = e.getBoundingClientRect();
            if (r.width === 0 || getComputedStyle(e).visibility === "hidden") continue;
            if (e.classList.contains("announcement")) continue;
            if (r.right > width + 0.5) found.push(`${e.id || e.tagName} ends at ${r.right} of ${width}`);
            const ownText = Array.from(e.childNodes).some((n) => n.nodeType === 3 && n.data.trim());
            const size = parseFloat(getComputedStyle(e).fontSize);
            if ((ownText || e.tagName === "INPUT") && size < text) found.push(`${e.id}: text ${size} px`);
            if (e.matches("button, input") && (r.width < target || r.height < target))
                found.push(`${e.id}: ${r.width} × ${r.height}`);
        }
        document.getElementById("N1").click();
        return found;
    }, minimumText, minimumTarget);
}

// Two frames, after which a scroll or a layout change has reached the screen.
const settle = (page) => page.evaluate(() => new Promise((done) =>
    requestAnimationFrame(() => requestAnimationFrame(done))));

// A tap at an element's middle, scrolled into view first, as a finger would after scrolling.
async function tap(page, id) {
    const point = await page.evaluate(async (name) => {
        const e = document.getElementById(name);
        const frames = () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
        // What the page does on the last focus first (it keeps the field in view).
        await frames();
        e.scrollIntoView({ block: "nearest" });
        // The scroll reaches the compositor, which hit-tests the touch, a frame later.
        await frames();
        const r = e.getBoundingClientRect();
        const v = window.visualViewport;
        // Touch points are CSS pixels from the visual viewport's corner, zoomed or not.
        return { x: r.left + r.width / 2 - v.offsetLeft, y: r.top + r.height / 2 - v.offsetTop };
    }, id);
    await page.touchscreen.tap(point.x, point.y);
    return point;
}

async function typeByTouch(page, id, text) {
    const point = await tap(page, id);
    assert.equal(await page.evaluate(() => document.activeElement.id), id,
        `a tap at ${point.x}, ${point.y} focuses ${id}`);
    await page.keyboard.type(text);
}

async function chooseByTouch(page, id) {
    await tap(page, "N1");
    await page.waitForSelector(`#${id}`, { visible: true });
    await tap(page, id);
}

// How far the error box's middle is from the middle of what the screen shows, and whether all
// of it is on the screen.
async function boxPlace(page) {
    return page.evaluate(() => {
        const r = document.getElementById("ErrorBox").getBoundingClientRect();
        const v = window.visualViewport;
        return { dx: r.left + r.width / 2 - (v.offsetLeft + v.width / 2),
                 dy: r.top + r.height / 2 - (v.offsetTop + v.height / 2),
                 inside: r.left >= v.offsetLeft - 0.5 && r.top >= v.offsetTop - 0.5
                     && r.right <= v.offsetLeft + v.width + 0.5
                     && r.bottom <= v.offsetTop + v.height + 0.5 };
    });
}

for (const [name, device] of devices) {
    test(`${name}: text, targets and width fit the screen, and the lesson is done by touch`, async (t) => {
        const page = await openOn(device);
        const measured = await sizes(page);
        const f1 = (v) => v.toFixed(1);
        t.diagnostic(`${name} ${device.viewport.width} × ${device.viewport.height}: scale `
            + `${measured.scale.toFixed(2)}, captions / field text / menu ${f1(measured.caption)} / `
            + `${f1(measured.field)} / ${f1(measured.menu)} px, «Расчёты» `
            + `${f1(measured.target[0])} × ${f1(measured.target[1])} px`);
        assert.equal(measured.scale, 1, "opens at its own size, not the window scaled down");
        assert.deepEqual(await faults(page, TEXT, TARGET), []);
        const viewport = await page.$eval('meta[name="viewport"]', (m) => m.content);
        assert.doesNotMatch(viewport, /user-scalable\s*=\s*(no|0)|maximum-scale/, "pinch-zoom allowed");
        assert.equal(await page.evaluate(() => getComputedStyle(document.documentElement).touchAction),
            "manipulation", "a second quick tap is no zoom");

        await typeByTouch(page, "Edit2", "Цилиндр");
        await typeByTouch(page, "Edit5", "4");
        await typeByTouch(page, "Edit9", "5");
        await chooseByTouch(page, "N2");
        const results = await page.evaluate(() => ["Edit6", "Edit7", "Edit8"]
            .map((id) => document.getElementById(id).value));
        assert.deepEqual(results, ["125,6", "314", "282,6"], JSON.stringify(await fieldTexts(page)));

        await typeByTouch(page, "Edit3", "x");
        await page.evaluate(() => { document.getElementById("Edit2").value = "Параллелепипед"; });
        await chooseByTouch(page, "N2");
        await page.waitForSelector("#ErrorBox[open]");
        const place = await boxPlace(page);
        assert.ok(place.inside && Math.abs(place.dx) <= 1 && Math.abs(place.dy) <= 1,
            `the error box in the middle of the screen: ${JSON.stringify(place)}`);
        const ok = await page.$eval("#ErrorOk", (b) => {
            const r = b.getBoundingClientRect();
            return [r.width, r.height, parseFloat(getComputedStyle(b).fontSize),
                    parseFloat(getComputedStyle(document.getElementById("ErrorText")).fontSize)];
        });
        assert.ok(ok[0] >= TARGET && ok[1] >= TARGET && ok[2] >= TEXT && ok[3] >= TEXT,
            `OK ${ok[0]} × ${ok[1]}, its text ${ok[2]} px, the message ${ok[3]} px`);
        await tap(page, "ErrorOk");
        await page.waitForSelector("#ErrorBox:not([open])");
        assert.deepEqual(await page.evaluate(() => ["Edit6", "Edit7", "Edit8"]
            .map((id) => document.getElementById(id).value)), results, "the window kept its state");
        assert.deepEqual(page.problems, []);
        await page.close();
    });
}

test("a quick second tap on another field, where the first was, keeps the key typed next", async () => {
    const page = await openOn(devices[0][1]);
    const first = await tap(page, "Edit3");
    await page.keyboard.type("1");
    // The next field scrolled to where the finger is, and tapped at once: a double tap. The
    // page may still be keeping the typed field in view, so the scroll is made again until the
    // next field is under the finger, for up to 5 s: a busy machine takes many frames to it.
    const under = await page.evaluate(async (at) => {
        const frames = () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
        const next = document.getElementById("Edit4");
        const v = window.visualViewport;
        const deadline = performance.now() + 5000;
        while (performance.now() < deadline) {
            const r = next.getBoundingClientRect();
            window.scrollBy(0, r.top + r.height / 2 - v.offsetTop - at.y);
            await frames();
            if (document.elementFromPoint(at.x + v.offsetLeft, at.y + v.offsetTop) === next) return next.id;
        }
        return document.elementFromPoint(at.x + v.offsetLeft, at.y + v.offsetTop)?.id;
    }, first);
    assert.equal(under, "Edit4", "the next field under the finger");
    await page.touchscreen.tap(first.x, first.y);
    await page.keyboard.type("2");
    assert.deepEqual(await page.evaluate(() => [document.activeElement.id,
        document.getElementById("Edit3").value, document.getElementById("Edit4").value]),
    ["Edit4", "1", "2"]);
    await page.close();
});

test("turning the phone keeps what was typed and where the keyboard is", async () => {
    const page = await openOn(upright);
    await page.evaluate(() => { window.sameDocument = true; });
    await typeByTouch(page, "Edit1", "Иванова");
    await typeByTouch(page, "Edit5", "7");
    const column = () => page.$eval("#Edit5", (e) => e.getBoundingClientRect().left);
    const uprightColumn = await column();
    await turn(page, turned);
    assert.ok(await column() > uprightColumn + 100, "turned, the fields stand beside their prompts");
    assert.deepEqual(await page.evaluate(() => [window.sameDocument, document.activeElement.id,
        document.getElementById("Edit1").value, document.getElementById("Edit5").value]),
    [true, "Edit5", "Иванова", "7"]);
    await turn(page, upright);
    assert.equal(await column(), uprightColumn);
    await page.close();
});

// The on-screen keyboard has no emulation; a pinch-zoom shrinks the visual viewport as it does.
test("the field being typed into and the results stay in what the screen shows", {
    skip: needsDevTools("page scale (pinch-zoom) emulation"),
}, async () => {
    const page = await openOn(KnownDevices["iPhone 12 Pro"]);
    const session = await page.createCDPSession();
    const shown = (ids) => page.evaluate((names) => {
        const v = window.visualViewport;
        const menu = document.getElementById("MainMenu1").getBoundingClientRect().bottom;
        return names.filter((id) => {
            const r = document.getElementById(id).getBoundingClientRect();
            return r.top < Math.max(v.offsetTop, menu) - 0.5 || r.bottom > v.offsetTop + v.height + 0.5;
        });
    }, ids);
    for (const [zoom, expected] of [[1.5, ["Edit5", "Edit6", "Edit7", "Edit8"]], [3, ["Edit5"]]]) {
        await page.evaluate(() => window.scrollTo(0, 0));
        await session.send("Emulation.setPageScaleFactor", { pageScaleFactor: zoom });
        await page.waitForFunction((z) => Math.abs(window.visualViewport.scale - z) < 0.01, {}, zoom);
        await tap(page, "Edit5");
        await settle(page);
        assert.deepEqual(await shown(expected), [], `at a zoom of ${zoom}: out of sight`);
        await session.send("Emulation.setPageScaleFactor", { pageScaleFactor: 1 });
    }
    await page.close();
});

test("zoomed in, the error box opens in the middle of what the screen shows", {
    skip: needsDevTools("page scale (pinch-zoom) emulation"),
}, async () => {
    const page = await openOn(KnownDevices["iPhone 12 Pro"]);
    const session = await page.createCDPSession();
    await page.evaluate(() => {
        document.getElementById("Edit2").value = "Шар";
        document.getElementById("Edit9").value = "r";
        window.scrollTo(0, 600);
    });
    await session.send("Emulation.setPageScaleFactor", { pageScaleFactor: 2 });
    await page.waitForFunction(() => window.visualViewport.scale === 2);
    await page.evaluate(() => {
        document.getElementById("N1").click();
        document.getElementById("N2").click();
    });
    await page.waitForSelector("#ErrorBox[open]");
    await settle(page);
    const place = await boxPlace(page);
    assert.ok(place.inside && Math.abs(place.dx) <= 1 && Math.abs(place.dy) <= 1, JSON.stringify(place));
    await page.close();
});

// Decodes PNG and BMP files in the browser (its own decoders, not the generator's) and counts
// the pixels in which two differ.
async function differingPixels(page, pairs) {
    return page.evaluate(async (files) => {
        const pixels = async ([base64, type]) => {
            const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
            const bitmap = await createImageBitmap(new Blob([bytes], { type }),
                { colorSpaceConversion: "none", premultiplyAlpha: "none" });
            const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
            const context = canvas.getContext("2d");
            context.drawImage(bitmap, 0, 0);
            return { width: bitmap.width, height: bitmap.height,
                     data: context.getImageData(0, 0, bitmap.width, bitmap.height).data };
        };
        const counts = [];
        for (const [one, other] of files) {
            const [a, b] = [await pixels(one), await pixels(other)];
            if (a.width !== b.width || a.height !== b.height) {
                counts.push(`${a.width} × ${a.height} against ${b.width} × ${b.height}`);
                continue;
            }
            let differing = 0;
            for (let n = 0; n < a.data.length; n += 4) {
                if (a.data[n] !== b.data[n] || a.data[n + 1] !== b.data[n + 1]
                    || a.data[n + 2] !== b.data[n + 2] || a.data[n + 3] !== b.data[n + 3]) ++differing;
            }
            counts.push(differing);
        }
        return counts;
    }, pairs);
}

const file = (where, type) => [fs.readFileSync(where).toString("base64"), type];

// Each solid's picture shares a grid cell with its name and formulas. Two columns begin at the
// width the style sheet names; at every width around it, and across the narrow widths, each
// such group stays inside its own cell.
test("at every narrow width each picture, its name and its formulas fit their cell", async () => {
    const css = fs.readFileSync(siteFile("style.css"), "utf8");
    const [, two, wide] = /@media \((\d+)px <= width < (\d+)px\)/.exec(css).map(Number);
    const widths = [];
    for (let width = two - 40; width < two + 40; ++width) widths.push(width);
    for (let width = 320; width < wide; width += 37) widths.push(width);
    const page = await openPage(site.browser, site.server.url);
    try {
        const outside = [];
        for (const width of widths) {
            await page.setViewport({ width, height: 740 });
            const found = await page.evaluate(() => {
                const grid = document.getElementById("centralwidget");
                const style = getComputedStyle(grid);
                const columns = style.gridTemplateColumns.split(" ").map(parseFloat);
                const gap = parseFloat(style.columnGap) || 0;
                const start = grid.getBoundingClientRect().left + parseFloat(style.paddingLeft)
                    + parseFloat(style.borderLeftWidth);
                const edges = [];
                let x = start;
                for (const column of columns) {
                    edges.push([x, x + column]);
                    x += column + gap;
                }
                const cell = (element) => {
                    const placed = getComputedStyle(element);
                    return `${placed.gridRowStart}/${placed.gridColumnStart}/${placed.gridColumnEnd}`;
                };
                const wrong = [];
                for (const picture of grid.querySelectorAll("img")) {
                    const place = getComputedStyle(picture);
                    const first = Number(place.gridColumnStart) || 1;
                    const last = place.gridColumnEnd === "-1" ? columns.length
                        : (Number(place.gridColumnEnd) || first + 1) - 1;
                    const [left, right] = [edges[first - 1][0], edges[last - 1][1]];
                    const group = Array.from(grid.children).filter((e) => cell(e) === cell(picture));
                    for (const member of group) {
                        const box = member.getBoundingClientRect();
                        if (box.left < left - 0.5 || box.right > right + 0.5) {
                            wrong.push(`${member.id} ${Math.round(box.left)}–${Math.round(box.right)} `
                                + `in ${Math.round(left)}–${Math.round(right)}`);
                        }
                    }
                }
                return { columns: columns.length, wrong };
            });
            if (found.wrong.length > 0) outside.push(`${width} px (${found.columns} columns): ${found.wrong.join(", ")}`);
        }
        assert.deepEqual(outside, [], "a picture's group outside its cell");
    } finally {
        await page.close();
    }
});

test("the pictures the page sends as PNG hold exactly the BMPs' pixels", async () => {
    const page = await site.browser.newPage();
    const names = ["image1", "image2", "image3", "image4"];
    const counts = await differingPixels(page, names.map((n) => [
        file(siteFile(`assets/${n}.png`), "image/png"),
        file(path.join(assets, `${n}.bmp`), "image/bmp")]));
    assert.deepEqual(counts, [0, 0, 0, 0]);
    for (const n of names) {
        assert.ok(fs.statSync(siteFile(`assets/${n}.png`)).size
            < fs.statSync(path.join(assets, `${n}.bmp`)).size / 4, `${n}.png is compressed`);
    }
    await page.close();
});

// The form's box as Chromium draws it at width CSS px, as a PNG in base64.
async function formAt(width) {
    const page = await openPage(site.browser, site.server.url);
    await page.setViewport({ width, height: 700 });
    await page.evaluate(() => document.fonts.ready);
    await page.evaluate(() => document.activeElement.blur());
    const box = await page.$eval("#Form1", (e) => {
        const r = e.getBoundingClientRect();
        return { x: r.left, y: r.top, width: r.width, height: r.height };
    });
    const shot = Buffer.from(await page.screenshot({ clip: box })).toString("base64");
    await page.close();
    return shot;
}

// docs/screenshot-web.png is Chromium's drawing, with the faces of Debian 12's Carlito 1.103:
// Debian 13's 1.104 has other line metrics and sets every caption a pixel lower. Where the
// faces are others, the wide page is still one picture at every width the narrow rules leave.
const carlito = execFileSync("fc-match",
    ["-f", "%{fontversion}", "Carlito:style=Regular:fontformat=TrueType"]).toString();
const savedPictureFaces = (Number(carlito) / 65536).toFixed(3) === "1.103";
const wide = [992, 1280];
test(`at ${wide.join(" and ")} CSS px the page is the window of docs/screenshot-web.png, pixel for pixel`, {
    skip: browserName === "chromium" ? false : "the saved picture is Chromium's drawing",
}, async () => {
    const reference = savedPictureFaces
        ? file(path.join(repo, "docs", "screenshot-web.png"), "image/png")
        : [await formAt(1600), "image/png"];
    const shots = [];
    for (const width of wide) shots.push(await formAt(width));
    const page = await site.browser.newPage();
    const counts = await differingPixels(page, shots.map((shot) => [[shot, "image/png"], reference]));
    await page.close();
    assert.deepEqual(counts, wide.map(() => 0),
        savedPictureFaces ? "against docs/screenshot-web.png" : "against the page at 1600 CSS px");
});
