// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// The page is the window's description: every control where tform1.ui puts it, with its
// caption, accessible name and place in the tab order; the faces and pictures it ships; only
// its own files, from a web server and from a folder alike.
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { pathToFileURL } = require("node:url");
const { needsDevTools, siteFolder, siteFile, serve, openPage, servedSite } = require("./support.js");

const uiFile = process.env.VYCH_UI || path.join(__dirname, "..", "..", "src", "form", "tform1.ui");
const site = servedSite();

// The description as the browser's own XML parser reads it, independently of the generator.
async function description(page) {
    return page.evaluate((xml) => {
        const doc = new DOMParser().parseFromString(xml, "application/xml");
        const prop = (el, name) => Array.from(el.children)
            .find((c) => c.tagName === "property" && c.getAttribute("name") === name);
        const text = (el, name) => {
            const p = prop(el, name);
            const s = p && (p.querySelector("string") || p.querySelector("cstring"));
            return s ? s.textContent : "";
        };
        const client = doc.querySelector("widget[class=QWidget]");
        const widgets = [];
        for (const w of client.querySelectorAll("widget")) {
            const g = prop(w, "geometry").querySelector("rect");
            const n = (k) => Number(g.querySelector(k).textContent);
            widgets.push({
                name: w.getAttribute("name"), cls: w.getAttribute("class"),
                x: n("x"), y: n("y"), width: n("width"), height: n("height"),
                text: text(w, "text"), buddy: text(w, "buddy"),
                accessibleName: text(w, "accessibleName"), picture: text(w, "picture"),
            });
        }
        const actions = {};
        for (const a of doc.querySelectorAll("action")) actions[a.getAttribute("name")] = text(a, "text");
        const menus = {};
        for (const m of doc.querySelectorAll("widget[class=QMenu]")) menus[m.getAttribute("name")] = text(m, "title");
        return {
            title: text(doc.querySelector("ui > widget"), "windowTitle"),
            widgets, actions, menus,
            tabOrder: Array.from(doc.querySelectorAll("tabstops > tabstop")).map((t) => t.textContent),
        };
    }, fs.readFileSync(uiFile, "utf8"));
}

test("every control stands where the description puts it, within 1 px", async () => {
    const page = await openPage(site.browser, site.server.url);
    const ui = await description(page);
    assert.ok(ui.widgets.length >= 40, "the description's controls were read");
    const placed = await page.evaluate((names) => {
        const origin = document.getElementById("centralwidget").getBoundingClientRect();
        return names.map((name) => {
            const el = document.getElementById(name);
            if (!el) return null;
            const r = el.getBoundingClientRect();
            return { x: r.left - origin.left, y: r.top - origin.top, width: r.width, height: r.height };
        });
    }, ui.widgets.map((w) => w.name));
    ui.widgets.forEach((w, i) => {
        const r = placed[i];
        assert.ok(r, `${w.name} is on the page`);
        for (const key of ["x", "y", "width", "height"]) {
            assert.ok(Math.abs(r[key] - w[key]) <= 1,
                `${w.name}.${key}: page ${r[key]}, description ${w[key]}`);
        }
    });
    await page.close();
});

test("captions, accessible names, menu and title come from the description", async () => {
    const page = await openPage(site.browser, site.server.url);
    const ui = await description(page);
    const shown = await page.evaluate((names) => names.map((name) => {
        const el = document.getElementById(name);
        return { tag: el.tagName, text: el.textContent, alt: el.getAttribute("alt"),
                 htmlFor: el.htmlFor || "", src: el.currentSrc || "" };
    }), ui.widgets.map((w) => w.name));
    ui.widgets.forEach((w, i) => {
        const el = shown[i];
        if (w.picture) {
            assert.equal(el.alt, w.accessibleName, `${w.name}'s accessible name`);
            assert.match(el.src, new RegExp(`/assets/${w.picture}\\.png$`), `${w.name}'s picture`);
        } else if (w.cls !== "QLineEdit") {
            assert.equal(el.text, w.text, `${w.name}'s caption`);
        }
        if (w.buddy) assert.equal(el.htmlFor, w.buddy, `${w.name} names ${w.buddy}`);
    });
    for (const [name, caption] of Object.entries({ ...ui.actions, ...ui.menus })) {
        assert.equal(await page.$eval(`#${name}`, (el) => el.textContent), caption, name);
    }
    assert.equal(await page.title(), ui.title);
    await page.close();
});

test("Tab walks the controls in the description's tab order, from the first", async () => {
    const page = await openPage(site.browser, site.server.url);
    const ui = await description(page);
    const order = [await page.evaluate(() => document.activeElement.id)];
    for (let n = 1; n < ui.tabOrder.length; ++n) {
        await page.keyboard.press("Tab");
        order.push(await page.evaluate(() => document.activeElement.id));
    }
    assert.deepEqual(order, ui.tabOrder);
    await page.close();
});

test("the shipped faces load, with their licences, and are the labels' and fields' first choice", async () => {
    const page = await openPage(site.browser, site.server.url);
    await page.evaluate(() => document.fonts.ready);
    const faces = await page.evaluate(() => {
        const loaded = new Set(Array.from(document.fonts).filter((f) => f.status === "loaded")
            .map((f) => f.family.replace(/"/g, "")));
        const first = (id) => getComputedStyle(document.getElementById(id)).fontFamily.split(",")[0]
            .replace(/"/g, "").trim();
        return Object.fromEntries(["Label1", "Label13", "Button1", "Edit1"]
            .map((id) => [id, loaded.has(first(id)) ? first(id) : `${first(id)} (not loaded)`]));
    });
    // The style sheet's own names for the shipped faces (Carlito, Liberation Sans).
    assert.deepEqual(faces, { Label1: "Calibri", Label13: "Calibri", Button1: "MS Sans Serif",
                              Edit1: "MS Sans Serif" });
    const fontsCss = fs.readFileSync(siteFile("style.css"), "utf8");
    for (const licence of ["carlito-copyright.txt", "liberation-sans-copyright.txt"]) {
        assert.ok(fs.existsSync(siteFile(`fonts/${licence}`)), `${licence} is shipped`);
    }
    assert.match(fontsCss, /font-family: "Calibri"/);
    await page.close();
});

test("labels and fields are drawn in the shipped faces, no system face", {
    skip: needsDevTools("list of the fonts a node is drawn in"),
}, async () => {
    const page = await openPage(site.browser, site.server.url);
    await page.evaluate(() => document.fonts.ready);
    const session = await page.createCDPSession();
    await session.send("DOM.enable");
    await session.send("CSS.enable");
    const { root } = await session.send("DOM.getDocument");
    const faces = {};
    for (const id of ["Label1", "Label13", "Button1", "N1"]) {
        const { nodeId } = await session.send("DOM.querySelector", { nodeId: root.nodeId, selector: `#${id}` });
        const { fonts } = await session.send("CSS.getPlatformFontsForNode", { nodeId });
        faces[id] = fonts.map((f) => `${f.familyName}${f.isCustomFont ? " (web)" : ""}`);
    }
    assert.deepEqual(faces.Label1, ["Vychisleniya Labels (web)"]);
    assert.deepEqual(faces.Label13, ["Vychisleniya Labels (web)"]);
    assert.deepEqual(faces.Button1, ["Vychisleniya Fields (web)"]);
    await page.close();
});

test("the page asks for its own files only, and its policy refuses anything else", async () => {
    const page = await openPage(site.browser, site.server.url);
    // Another origin on this machine, which must see no request at all.
    const elsewhere = await serve(siteFolder());
    const blocked = await page.evaluate(async (other) => {
        const results = {};
        const script = document.createElement("script");
        script.textContent = "window.inlineRan = true;";
        document.head.append(script);
        results.inline = window.inlineRan === true;
        try {
            await fetch(other);
            results.fetch = true;
        } catch {
            results.fetch = false;
        }
        const meta = document.querySelector('meta[http-equiv="Content-Security-Policy"]');
        results.policy = meta ? meta.content : "";
        const picture = new Image();
        picture.src = `${other}assets/image1.png`;
        await new Promise((done) => { picture.onload = picture.onerror = done; });
        return results;
    }, elsewhere.url);
    await elsewhere.close();
    assert.deepEqual(elsewhere.requests, [], "another origin was asked");
    assert.equal(blocked.inline, false, "an inline script ran");
    assert.equal(blocked.fetch, false, "a request to another address went out");
    assert.match(blocked.policy, /default-src 'none'/);
    assert.ok(site.server.requests.some((file) => file.endsWith("/core.js")));
    await page.close();
});

test("the core is asked for with the page, not only once the script that compiles it runs", async () => {
    // The page's script held back: only the page itself can have asked for the core.
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    const server = await serve(siteFolder(), { hold: (file) => (file.endsWith("/app.js") ? held : undefined) });
    // The page's own requests: those before its offline worker, which then stores every file.
    const cores = () => {
        const worker = server.requests.indexOf("/sw.js");
        return server.requests.slice(0, worker < 0 ? undefined : worker)
            .filter((file) => file.endsWith("/core.js")).length;
    };
    const page = await site.browser.newPage();
    try {
        const loading = page.goto(server.url, { waitUntil: "load" });
        const deadline = Date.now() + 10000;
        while (cores() === 0 && Date.now() < deadline)
            await new Promise((resolve) => setTimeout(resolve, 20));
        assert.ok(cores() > 0,
                  `with app.js held, the page asked only for ${server.requests.join(", ")}`);
        release();
        await loading;
        await page.waitForFunction(() => document.documentElement.dataset.core === "ready");
        assert.equal(cores(), 1, `the page asked for the core twice: ${server.requests.join(", ")}`);
    } finally {
        release();
        await page.close();
        await server.close();
    }
});

test("opened from a folder (file://) the page loads everything and calculates", async () => {
    const page = await openPage(site.browser, pathToFileURL(path.join(siteFolder(), "index.html")).href);
    await page.evaluate(() => document.fonts.ready);
    const state = await page.evaluate(() => ({
        fonts: Array.from(document.fonts).filter((f) => f.status === "loaded").length,
        pictures: Array.from(document.images).every((i) => i.complete && i.naturalWidth > 0),
    }));
    assert.ok(state.fonts >= 2, "the faces loaded from the folder");
    assert.ok(state.pictures, "the pictures loaded from the folder");
    await page.type("#Edit2", "Шар");
    await page.type("#Edit9", "2");
    await page.click("#N1");
    await page.click("#N2");
    assert.equal(await page.$eval("#Edit7", (e) => e.value), "33,4933333333333");
    assert.deepEqual(page.problems, []);
    await page.close();
});

for (const [scale, suffix] of [[1, /image\d\.png$/], [2, /@2x\.png$/]]) {
    test(`at a device scale factor of ${scale} the pictures are the ${suffix.source} files`, async () => {
        const page = await openPage(site.browser, site.server.url, { scale });
        const sources = await page.$$eval("img", (images) => images.map((i) => ({
            src: i.currentSrc, width: i.getBoundingClientRect().width, natural: i.naturalWidth,
        })));
        assert.equal(sources.length, 4);
        for (const s of sources) {
            assert.match(s.src, suffix);
            assert.equal(s.natural, 100, "density-corrected size");
            assert.equal(s.width, 100);
        }
        await page.close();
    });
}
