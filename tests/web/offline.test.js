// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// The page after one visit: it reloads and calculates with the network gone (the browser
// offline and the server stopped), a new version on the server is shown at the next visit and
// kept from then on, never mixed with the old; Chromium finds it installable; from a folder it
// works with no worker at all.
"use strict";

const { after, test } = require("node:test");
const assert = require("node:assert/strict");
const { promisify } = require("node:util");
const execFile = promisify(require("node:child_process").execFile);
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { pathToFileURL } = require("node:url");
const { needsDevTools, siteFolder, serve, openPage, typeInto, chooseMenu, servedSite } =
    require("./support.js");

const repo = path.join(__dirname, "..", "..");
const python = "/usr/bin/python3";
const site = servedSite();

// Once the page's worker has stored its files and controls the page.
async function kept(page) {
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    return page.evaluate(() => caches.keys());
}

const shownVersion = (page) => page.$eval('meta[name="generator"]', (m) => m.content);

// The window drawn (faces and pictures in), and a calculation through the menu.
async function worksAsAWindow(page) {
    await page.evaluate(() => document.fonts.ready);
    const drawn = await page.evaluate(() => ({
        window: document.getElementById("Form1").getBoundingClientRect().width,
        faces: Array.from(document.fonts).filter((f) => f.status === "loaded").length,
        pictures: Array.from(document.images).every((i) => i.complete && i.naturalWidth > 0),
    }));
    assert.ok(drawn.window > 0, "the window is drawn");
    assert.ok(drawn.faces >= 2, "the faces loaded");
    assert.ok(drawn.pictures, "the pictures loaded");
    await typeInto(page, "Edit2", "Шар");
    await typeInto(page, "Edit9", "2");
    await chooseMenu(page, "N2");
    assert.equal(await page.$eval("#Edit7", (e) => e.value), "33,4933333333333");
}

async function offlineReload(page, server) {
    await page.setOfflineMode(true);
    await server.close();
    await page.reload({ waitUntil: "load" });
    await page.waitForFunction(() => document.documentElement.dataset.core === "ready");
}

async function run(...command) {
    try {
        await execFile(command[0], command.slice(1));
    } catch (error) {
        assert.fail(`${command.join(" ")}: ${error.stderr || error.message}`);
    }
}

// The version the built site carries, and one higher.
const builtVersion = /content="vychisleniya-web ([^"]+)"/
    .exec(fs.readFileSync(path.join(siteFolder(), "index.html"), "utf8"))[1];
const newerVersion = `${Number(builtVersion.split(".")[0]) + 1}.0.0`;

// The site rebuilt at a higher version by the same generators, packed into the zip and unpacked
// as a school's administrator would; its script marks the page, to tell which version ran. Made
// while the first tests run: the faces take seconds to convert.
async function newerZip(version) {
    const work = fs.mkdtempSync(path.join(os.tmpdir(), "vych-newer-"));
    const built = path.join(work, "built");
    fs.cpSync(siteFolder(), built, { recursive: true });
    fs.rmSync(path.join(built, "sw.js"));
    const tools = path.join(repo, "web", "tools");
    await run(python, path.join(tools, "makesite.py"), "--ui", path.join(repo, "src", "form", "tform1.ui"),
              "--assets", path.join(repo, "assets"), "--page", path.join(repo, "web", "page"),
              "--version", version, "--out", built);
    fs.appendFileSync(path.join(built, "app.js"), `document.documentElement.dataset.build = "${version}";\n`);
    await run(python, path.join(tools, "makeworker.py"), "--template", path.join(repo, "web", "page", "sw.js"),
              "--site", built, "--version", version);
    const top = `vychisleniya-web-${version}`;
    const zip = path.join(work, `${top}.zip`);
    await run(python, path.join(tools, "makezip.py"), built, top, zip);
    await run(python, "-m", "zipfile", "-e", zip, path.join(work, "unpacked"));
    return { folder: path.join(work, "unpacked", top), remove: () => fs.rmSync(work, { recursive: true }) };
}
const newer = newerZip(newerVersion);
// Awaited by its test; a failure here is reported there, not as an unhandled rejection.
newer.catch(() => {});
after(() => newer.then((zip) => zip.remove(), () => {}));

test("after one visit the page reloads offline, draws the window and calculates", async () => {
    const server = await serve(siteFolder());
    const page = await openPage(site.browser, server.url);
    assert.equal((await kept(page)).length, 1, "one cache");
    await offlineReload(page, server);
    await worksAsAWindow(page);
    assert.deepEqual(page.problems, []);
    await page.close();
});

test("a newer version on the server shows at the next visit, and stays offline, unmixed", async () => {
    let server = await serve(siteFolder());
    const page = await openPage(site.browser, server.url);
    const [oldCache] = await kept(page);
    assert.equal(await shownVersion(page), `vychisleniya-web ${builtVersion}`);
    const zip = await newer;
    try {
        const { port } = server;
        await server.close();
        server = await serve(zip.folder, { port });
        await page.goto(server.url, { waitUntil: "load" });
        await page.waitForFunction(() => document.documentElement.dataset.core === "ready");
        assert.equal(await shownVersion(page), `vychisleniya-web ${newerVersion}`);
        assert.equal(await page.evaluate(() => document.documentElement.dataset.build), newerVersion,
                     "the page ran the newer script, not the stored one");
        await worksAsAWindow(page);
        // The new worker stores its files and takes over; the old version's cache is gone.
        await page.waitForFunction(async (name) => {
            const registration = await navigator.serviceWorker.getRegistration();
            const keys = await caches.keys();
            return !registration.installing && !registration.waiting
                && registration.active.state === "activated"
                && navigator.serviceWorker.controller?.state === "activated"
                && keys.length === 1 && keys[0] !== name;
        }, {}, oldCache);
        assert.match((await kept(page))[0], new RegExp(`#vychisleniya-web-${newerVersion.replace(/\./g, "\\.")}\\+`));
        await offlineReload(page, server);
        assert.equal(await shownVersion(page), `vychisleniya-web ${newerVersion}`);
        assert.equal(await page.evaluate(() => document.documentElement.dataset.build), newerVersion);
        await worksAsAWindow(page);
        assert.deepEqual(page.problems, []);
    } finally {
        await page.close();
        await server.close();
    }
});

test("Chromium reports no installability error; the manifest names the window", {
    skip: needsDevTools("installability check"),
}, async () => {
    const page = await openPage(site.browser, site.server.url);
    await kept(page);
    const session = await page.createCDPSession();
    const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors, []);
    const { data } = await session.send("Page.getAppManifest");
    const manifest = JSON.parse(data);
    const green = await page.$eval("#centralwidget", (e) => getComputedStyle(e).backgroundColor);
    const hex = "#" + green.match(/\d+/g).slice(0, 3).map((c) => Number(c).toString(16).padStart(2, "0")).join("");
    assert.deepEqual({ name: manifest.name, lang: manifest.lang, display: manifest.display,
                       theme: manifest.theme_color },
                     { name: await page.title(), lang: "ru", display: "standalone", theme: hex });
    assert.equal(await page.$eval('meta[name="theme-color"]', (m) => m.content), hex);
    await page.close();
});

test("the policy lets in the worker and the manifest from the page's own address, nothing else", async () => {
    const page = await openPage(site.browser, site.server.url);
    await kept(page);
    const policy = await page.$eval('meta[http-equiv="Content-Security-Policy"]', (m) => m.content);
    const directives = Object.fromEntries(policy.split(";").map((d) => d.trim().split(/\s+/))
        .map(([name, ...sources]) => [name, sources]));
    assert.deepEqual(directives["default-src"], ["'none'"]);
    assert.deepEqual(directives["worker-src"], ["'self'"]);
    assert.deepEqual(directives["manifest-src"], ["'self'"]);
    assert.deepEqual(directives["connect-src"], ["'self'"]);
    const sources = new Set(Object.values(directives).flat());
    assert.deepEqual([...sources].filter((s) => !["'self'", "'none'", "'wasm-unsafe-eval'"].includes(s)), [],
                     "no other address, no inline code");
    await page.close();
});

test("the manifest's icons are the program's, each at the size it says", async () => {
    const manifest = JSON.parse(fs.readFileSync(path.join(siteFolder(), "manifest.webmanifest"), "utf8"));
    const sizes = manifest.icons.map((icon) => {
        const bytes = fs.readFileSync(path.join(siteFolder(), icon.src));
        const program = fs.readFileSync(path.join(repo, "assets", "icons", path.basename(icon.src)));
        assert.ok(bytes.equals(program), `${icon.src} is the program's icon`);
        // A PNG's width and height, from its header.
        assert.equal(icon.sizes, `${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}`, icon.src);
        return bytes.readUInt32BE(16);
    });
    assert.ok(sizes.some((size) => size >= 144), "an icon large enough to install the page");
});

test("opened from a folder the page has no worker, reloads and calculates", async () => {
    const page = await openPage(site.browser, pathToFileURL(path.join(siteFolder(), "index.html")).href);
    await page.reload({ waitUntil: "load" });
    await page.waitForFunction(() => document.documentElement.dataset.core === "ready");
    assert.equal(await page.evaluate(() => navigator.serviceWorker?.controller ?? null), null);
    await worksAsAWindow(page);
    assert.deepEqual(page.problems, []);
    await page.close();
});
