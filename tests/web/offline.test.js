// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// The page after one visit: it reloads and calculates with the network gone (the browser
// offline and the server stopped), a new version on the server is shown at the next visit and
// kept from then on, never mixed with the old; Chromium finds it installable; from a folder it
// works with no worker at all.
"use strict";

const { after, test: nodeTest } = require("node:test");
const assert = require("node:assert/strict");
const { promisify } = require("node:util");
const execFile = promisify(require("node:child_process").execFile);
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { pathToFileURL } = require("node:url");
const support = require("./support.js");
const { browserName, needsDevTools, siteFolder, pageFolder, versionFolder, siteFile, launch, openedPageReady,
        typeInto, chooseMenu, servedSite } = support;

// What a test opens (servers, pages) is closed after it, whatever happened; a wait of a page
// fails after 10 s, a test after 90 s, and a failure says what workers and caches the browser
// had: a broken worker fails its test within seconds, never by the suite's own timeout.
let opened = [];
const tracked = (thing) => {
    opened.push(thing);
    return thing;
};
const serve = async (...args) => tracked(await support.serve(...args));
const hang = async (...args) => tracked(await support.hang(...args));
const openPage = async (browser, url, options = {}) =>
    tracked(await support.openPage(browser, url, { timeout: 10000, ...options }));
function test(name, options, body) {
    if (typeof options === "function") [options, body] = [{}, options];
    nodeTest(name, { timeout: 90000, ...options }, async (t) => {
        opened = [];
        try {
            await body(t);
        } catch (error) {
            const page = opened.filter((thing) => thing.isClosed && !thing.isClosed()).at(-1);
            if (page) error.message += `\nworkers and caches: ${await workersAndCaches(page)}`;
            throw error;
        } finally {
            for (const thing of opened.reverse()) await thing.close().catch(() => {});
        }
    });
}

const repo = path.join(__dirname, "..", "..");
const python = "/usr/bin/python3";
const site = servedSite();

// Once the page's worker has stored its files and controls the page: the names of the caches.
// A worker that fails to install (a file missing or not of its build) fails here at once, with
// the reason, rather than leaving the test to wait for a controller that never comes.
async function kept(page) {
    const outcome = await page.waitForFunction(async () => {
        const state = document.documentElement.dataset.offline;
        if (state === "refused") return "the browser refused the worker";
        const registration = await navigator.serviceWorker.getRegistration();
        if (registration?.active?.state === "activated" && navigator.serviceWorker.controller) return "stored";
        const workers = registration && (registration.installing || registration.waiting || registration.active);
        return state === "registered" && !workers ? "the offline worker's install failed" : false;
    }, { polling: 50 });
    assert.equal(await outcome.jsonValue(), "stored");
    return page.evaluate(() => caches.keys());
}

// Once a newer worker has stored its files and waits for the next visit; fails at once when
// there is none or its install fails.
async function newerStored(page) {
    const outcome = await page.waitForFunction(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        const controller = navigator.serviceWorker.controller;
        if (registration.waiting || registration.active !== controller) return "stored";
        const checked = document.documentElement.dataset.update === "checked";
        return checked && !registration.installing ? "no newer worker stored" : false;
    }, { polling: 50 });
    assert.equal(await outcome.jsonValue(), "stored");
}

// Chromium activates a waiting worker that skips waiting once the older one has stopped: it asks
// the older one to stop as soon as it is idle, but a request that reaches it as it stops (of the
// page or of the browser) starts it again, and that copy stops only when it has been idle for the
// browser's usual 30 s. On a busy machine that happens; the takeover then comes that much later.
const takeoverSeconds = 50;

// Until the newer worker has taken over the folder at prefix and removed its older cache; a
// failure says what the browser has at that moment.
async function olderCacheDropped(page, prefix) {
    try {
        // Asked again and again from here rather than waited for in the page: puppeteer gives up
        // on one question to the browser after 20 s.
        const deadline = Date.now() + takeoverSeconds * 1000;
        const alone = () => page.evaluate((prefix) => caches.keys()
            .then((keys) => keys.filter((k) => k.startsWith(prefix)).length === 1), prefix);
        while (!(await alone())) {
            if (Date.now() > deadline) throw new Error(`no takeover within ${takeoverSeconds} s`);
            await new Promise((resolve) => setTimeout(resolve, 50));
        }
    } catch (error) {
        const state = await page.evaluate(async () => {
            const registration = await navigator.serviceWorker.getRegistration();
            const worker = (w) => w && `${w.state} ${w.scriptURL}`;
            return { active: worker(registration?.active), waiting: worker(registration?.waiting),
                     installing: worker(registration?.installing),
                     controller: worker(navigator.serviceWorker.controller), caches: await caches.keys() };
        });
        throw new Error(`the older cache stayed: ${JSON.stringify(state)}`, { cause: error });
    }
}

// Until a newer worker is storing its files.
async function newerInstalling(page) {
    const outcome = await page.waitForFunction(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        if (registration.installing) return "installing";
        const checked = document.documentElement.dataset.update === "checked";
        return checked && !registration.waiting ? "no newer worker found" : false;
    }, { polling: 50 });
    assert.equal(await outcome.jsonValue(), "installing");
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
    await openedPageReady(page);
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
    const page = path.join(work, "page");
    const built = path.join(work, "built");
    fs.cpSync(pageFolder(), page, { recursive: true });
    const tools = path.join(repo, "web", "tools");
    await run(python, path.join(tools, "makesite.py"), "--ui", path.join(repo, "src", "form", "tform1.ui"),
              "--assets", path.join(repo, "assets"), "--page", path.join(repo, "web", "page"),
              "--version", version, "--out", page);
    // Its script, core and style sheet each say they are of it.
    fs.appendFileSync(path.join(page, "app.js"), `document.documentElement.dataset.build = "${version}";\n`);
    fs.appendFileSync(path.join(page, "core.js"), `\nself.vychCoreBuild = "${version}";\n`);
    fs.appendFileSync(path.join(page, "style.css"), `:root { --vych-build: "${version}"; }\n`);
    await run(python, path.join(tools, "makeworker.py"), "--template", path.join(repo, "web", "page", "sw.js"),
              "--page", page, "--site", built, "--version", version);
    const top = `vychisleniya-web-${version}`;
    const zip = path.join(work, `${top}.zip`);
    await run(python, path.join(tools, "makezip.py"), built, top, zip);
    await run(python, "-m", "zipfile", "-e", zip, path.join(work, "unpacked"));
    return { folder: path.join(work, "unpacked", top), page, remove: () => fs.rmSync(work, { recursive: true }) };
}

// A site as the releases before published it, as pupils' browsers hold it today: the built page
// at its files' own names, with that release's worker and page script (tests/web/deployed/).
const deployed = path.join(__dirname, "deployed");
async function deployedSite(page, version) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), "vych-deployed-"));
    fs.cpSync(page, folder, { recursive: true });
    fs.copyFileSync(path.join(deployed, "offline.js"), path.join(folder, "offline.js"));
    await run(python, path.join(deployed, "makeworker.py"), "--template", path.join(deployed, "sw.js"),
              "--site", folder, "--version", version);
    return { folder, remove: () => fs.rmSync(folder, { recursive: true, force: true }) };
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

const never = new Promise(() => {});
// The newer version the page's script, core and style sheet say they are of (null: the built one).
const newerBuild = (page) => page.evaluate(() => {
    const style = getComputedStyle(document.documentElement).getPropertyValue("--vych-build").trim();
    return [document.documentElement.dataset.build ?? null, self.vychCoreBuild ?? null,
            style ? JSON.parse(style) : null];
});

// The version a page shows and the script it ran: the built one, or the newer one whole.
async function showsWhole(page, version) {
    assert.equal(await shownVersion(page), `vychisleniya-web ${version}`);
    assert.deepEqual(await newerBuild(page), Array(3).fill(version === newerVersion ? newerVersion : null),
                     "the page's script, core and style sheet are its own version's");
    await folderShown(page);
}

// The folder of the version whose files the page loaded ("" for a page of the releases before,
// whose files have their own names), once every file it loaded is found to be of that folder.
async function folderShown(page) {
    const { folder, loaded } = await page.evaluate(() => ({
        folder: document.querySelector('script[src$="offline.js"]').getAttribute("src").replace(/offline\.js$/, ""),
        loaded: performance.getEntriesByType("resource").map((entry) => new URL(entry.name).pathname),
    }));
    const others = loaded.filter((file) => {
        const versioned = /\/([0-9a-f]{16}\/)/.exec(file);
        if (versioned) return versioned[1] !== folder;
        return folder !== "" && /\.(js|css|woff2|png|ico)$/.test(file) && !file.includes("/icons/");
    });
    assert.deepEqual(others, [], `every file the page loaded is of its version, ${folder || "at their own names"}`);
    return folder;
}

// A visit, then the newer version on the same address, served as `how` says, and a visit that
// finds it; the page and the server at that moment.
async function updating(how = {}, folders = {}) {
    let server = await serve(folders.before || siteFolder(), { caching: how.caching });
    const page = await openPage(site.browser, server.url);
    await kept(page);
    const { port } = server;
    await server.close();
    server = await serve(folders.after || (await newer).folder, { port, ...how });
    await page.goto(server.url, { waitUntil: "load" });
    await page.waitForFunction(() => document.documentElement.dataset.core === "ready");
    return { page, server };
}

// The network gone at several moments of an update: each reload shows one whole version, the
// stored one until the newer one is stored in full, and the newer one from the visit after.
const moments = [
    { name: "the newer files stalled", hold: (file) => (file === "/sw.js" ? undefined : never),
      reached: newerInstalling, shows: builtVersion },
    { name: "the newer script stalled, the rest in", hold: (file) => (file.endsWith("/app.js") ? never : undefined),
      reached: async (page, server) => {
          await newerInstalling(page);
          while (!server.requests.some((file) => file.endsWith("/core.js"))) await new Promise((r) => setTimeout(r, 50));
      },
      shows: builtVersion },
    { name: "the newer files slow, then all stored",
      hold: () => new Promise((resolve) => setTimeout(resolve, 150)),
      reached: newerStored, shows: newerVersion },
];
for (const moment of moments) {
    test(`offline during an update, ${moment.name}: a reload shows one whole version`, async () => {
        const { page, server } = await updating({ hold: moment.hold });
        try {
            await showsWhole(page, builtVersion);
            await moment.reached(page, server);
            await offlineReload(page, server);
            await showsWhole(page, moment.shows);
            await worksAsAWindow(page);
            assert.deepEqual(page.problems, []);
        } finally {
            await page.close();
            await server.close();
        }
    });
}

test("a newer version is stored beside the old, shown from the next visit, then alone kept", async () => {
    const { page, server } = await updating();
    try {
        // This visit still shows the stored version at once; the newer one is stored beside it.
        await showsWhole(page, builtVersion);
        const [oldCache] = await page.evaluate(() => caches.keys());
        await newerStored(page);
        await page.goto(server.url, { waitUntil: "load" });
        await page.waitForFunction(() => document.documentElement.dataset.core === "ready");
        await showsWhole(page, newerVersion);
        await worksAsAWindow(page);
        await kept(page);
        // Once the page is shown, the newer worker takes over and drops the older cache.
        await olderCacheDropped(page, server.url);
        const keys = await page.evaluate(() => caches.keys());
        assert.notEqual(keys[0], oldCache);
        assert.match(keys[0], new RegExp(`#vychisleniya-web-${newerVersion.replace(/\./g, "\\.")}\\+`));
        await offlineReload(page, server);
        await showsWhole(page, newerVersion);
        await worksAsAWindow(page);
        assert.deepEqual(page.problems, []);
    } finally {
        await page.close();
        await server.close();
    }
});

// python3 -m http.server sends Last-Modified and no Cache-Control: the browser's HTTP cache then
// takes a file for fresh on its own, and answers for it with the older version's bytes.
test("a server with Last-Modified only: the newer version still shows from the next visit", async () => {
    const oldDate = new Date("2026-01-01T00:00:00Z");
    const work = fs.mkdtempSync(path.join(os.tmpdir(), "vych-modified-"));
    const folders = { before: path.join(work, "before"), after: path.join(work, "after") };
    fs.cpSync(siteFolder(), folders.before, { recursive: true });
    fs.cpSync((await newer).folder, folders.after, { recursive: true });
    // Both versions dated long ago, as files copied with their dates are.
    for (const folder of Object.values(folders)) {
        for (const entry of fs.readdirSync(folder, { recursive: true }))
            fs.utimesSync(path.join(folder, entry), oldDate, oldDate);
    }
    const { page, server } = await updating({ caching: "last-modified" }, folders);
    try {
        await newerStored(page);
        await page.goto(server.url, { waitUntil: "load" });
        await page.waitForFunction(() => document.documentElement.dataset.core === "ready");
        await showsWhole(page, newerVersion);
        await offlineReload(page, server);
        await showsWhole(page, newerVersion);
        await worksAsAWindow(page);
    } finally {
        await page.close();
        await server.close();
        fs.rmSync(work, { recursive: true, force: true });
    }
});

// Two copies of the lesson in two folders of one server: each is its own app, and a newer
// version of one leaves the other's stored files alone.
test("a newer version in one folder leaves another folder's copy working offline", async () => {
    const zip = await newer;
    const root = fs.mkdtempSync(path.join(os.tmpdir(), "vych-folders-"));
    try {
        fs.cpSync(siteFolder(), path.join(root, "before", "one"), { recursive: true });
        fs.cpSync(siteFolder(), path.join(root, "before", "two"), { recursive: true });
        fs.cpSync(zip.folder, path.join(root, "after", "one"), { recursive: true });
        fs.cpSync(siteFolder(), path.join(root, "after", "two"), { recursive: true });
        let server = await serve(path.join(root, "before"));
        const one = await openPage(site.browser, `${server.url}one/`);
        const two = await openPage(site.browser, `${server.url}two/`);
        await kept(one);
        const [twoCache] = (await kept(two)).filter((name) => name.includes("/two/#"));
        await two.close();
        const { port } = server;
        await server.close();
        server = await serve(path.join(root, "after"), { port });
        await one.goto(`${server.url}one/`, { waitUntil: "load" });
        await newerStored(one);
        await one.goto(`${server.url}one/`, { waitUntil: "load" });
        await one.waitForFunction(() => document.documentElement.dataset.core === "ready");
        await showsWhole(one, newerVersion);
        await kept(one);
        // The newer version has taken over its folder, and has removed that folder's older cache.
        await olderCacheDropped(one, `${server.url}one/#`);
        assert.ok((await one.evaluate(() => caches.keys())).includes(twoCache), "the other folder's cache is kept");
        await one.setOfflineMode(true);
        await server.close();
        await one.goto(`${server.url}two/`, { waitUntil: "load" });
        await one.waitForFunction(() => document.documentElement.dataset.core === "ready");
        await showsWhole(one, builtVersion);
        await worksAsAWindow(one);
        await one.close();
    } finally {
        fs.rmSync(root, { recursive: true, force: true });
    }
});

// A site half uploaded: one file is not of the build its worker lists. Nothing is stored, the
// page says so at once, and it keeps working from the server.
test("a worker whose files are not of its build stores nothing, and the failure shows at once", async () => {
    const broken = fs.mkdtempSync(path.join(os.tmpdir(), "vych-broken-"));
    try {
        fs.cpSync(siteFolder(), broken, { recursive: true });
        fs.appendFileSync(siteFile("style.css", broken), "\n");
        const server = await serve(broken);
        const page = await openPage(site.browser, server.url);
        await assert.rejects(kept(page), /install failed/);
        assert.deepEqual(await page.evaluate(() => caches.keys()), []);
        await worksAsAWindow(page);
        await page.close();
        await server.close();
    } finally {
        fs.rmSync(broken, { recursive: true, force: true });
    }
});

// The first visit fetches each file once: the worker stores what the page already fetched from
// the browser's HTTP cache, the rest once, and not the faces for unusual text.
test("the first visit transfers the site once", async () => {
    const server = await serve(siteFolder(), { caching: "last-modified" });
    const page = await openPage(site.browser, server.url);
    await kept(page);
    await page.close();
    await server.close();
    const bodies = {};
    server.requests.forEach((file) => { bodies[file] = (bodies[file] || 0) + 1; });
    console.log(`# first visit: ${server.sent.bytes} bytes in ${server.sent.responses} responses`);
    assert.deepEqual(Object.entries(bodies).filter(([, count]) => count > 1), [], "no file fetched twice");
    assert.deepEqual(server.requests.filter((file) => file.includes("-more.")), [],
                     "the faces for unusual text are not fetched");
});

// A stored visit needs nothing from the network: with a server that takes the connection and
// never answers, the page has its document before it asks the server anything, and paints as
// soon as with no server at all (the figures are printed; no test fails on a time).
test("a stored visit paints without waiting for a server that never answers", async () => {
    const server = await serve(siteFolder());
    const { port } = server;
    const page = await openPage(site.browser, server.url);
    await kept(page);
    await page.close();
    await server.close();
    const visit = async (url) => {
        const shown = await openPage(site.browser, url);
        const timing = await shown.evaluate(() => ({
            paint: performance.getEntriesByName("first-contentful-paint")[0]?.startTime ?? null,
            document: performance.timeOrigin + performance.getEntriesByType("navigation")[0].responseEnd,
        }));
        await worksAsAWindow(shown);
        await shown.close();
        return timing;
    };
    const none = await visit(server.url);
    const hanging = await hang({ port });
    try {
        const held = await visit(server.url);
        console.log(`# stored visit's first paint: ${held.paint} ms with a hanging server, ${none.paint} ms with none`);
        // The browser's own check of the worker's script (it says so in a header) runs beside.
        const waitedFor = hanging.asked.filter((request) => request.time < held.document
            && !/^service-worker: script\r$/im.test(request.head)).map((request) => request.head.split("\r\n")[0]);
        assert.deepEqual(waitedFor, [], "the page had its document before it asked the server anything");
    } finally {
        await hanging.close();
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
    const hex = `#${green.match(/\d+/g).slice(0, 3).map((c) => Number(c).toString(16).padStart(2, "0")).join("")}`;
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

// The browser stops a worker whenever it likes and starts it again for the next event. Chromium
// stops every worker through DevTools; Firefox is started with a short idle timeout, after which
// it stops them itself, and a stop there is a wait past that timeout.
const firefoxIdle = 200;
const firefoxPrefs = {
    "dom.serviceWorkers.idle_timeout": firefoxIdle,
    "dom.serviceWorkers.idle_extended_timeout": 10 * firefoxIdle,
};
const stoppingBrowser = async () => (browserName === "chromium" ? site.browser : tracked(await launch({ firefoxPrefs })));

// Readies a page to have every worker stopped at each of its visits, as its document's response
// arrives and just before the page tells its worker it is shown; page.stops counts them.
async function stopsWorkers(page) {
    page.stops = { document: 0, shown: 0 };
    page.stopAtDocument = true;
    const session = browserName === "chromium" ? await page.createCDPSession() : null;
    // DevTools stops workers only once its ServiceWorker domain is on; a stop that fails fails the test.
    await session?.send("ServiceWorker.enable");
    page.stopFailures = [];
    const stop = () => (session ? session.send("ServiceWorker.stopAllWorkers").catch((error) => page.stopFailures.push(error.message))
        : new Promise((resolve) => setTimeout(resolve, 3 * firefoxIdle)));
    page.on("response", (response) => {
        if (page.stopAtDocument && response.request().isNavigationRequest() && response.frame() === page.mainFrame()) {
            page.stops.document += 1;
            stop();
        }
    });
    await page.exposeFunction("vychStopWorkers", async () => {
        page.stops.shown += 1;
        await stop();
    });
    await page.evaluateOnNewDocument(() => {
        const post = ServiceWorker.prototype.postMessage;
        ServiceWorker.prototype.postMessage = function (message, ...rest) {
            if (message === "shown" || message?.shown) {
                window.vychStopWorkers().then(() => post.call(this, message, ...rest));
            } else {
                post.call(this, message, ...rest);
            }
        };
    });
}

// A visit of url on the same page, core ready.
async function visit(page, url) {
    await page.goto(url, { waitUntil: "load" });
    await page.waitForFunction(() => document.documentElement.dataset.core === "ready");
}

// The server replaced by one serving folder on the same address.
async function replaced(server, folder, how = {}) {
    const { port } = server;
    await server.close();
    return serve(folder, { port, ...how });
}

// What the browser holds for the page, for a failure to show.
async function workersAndCaches(page) {
    return page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        const worker = (w) => w && `${w.state} ${w.scriptURL}`;
        return JSON.stringify({
            active: worker(registration?.active), waiting: worker(registration?.waiting),
            installing: worker(registration?.installing), controller: worker(navigator.serviceWorker.controller),
            caches: await caches.keys(),
        });
    }).catch((error) => `(not readable: ${error.message})`);
}

// Runs steps(page, server, reopen) on a page whose workers are stopped at every visit.
// server.current is the server of the moment; reopen() closes the page and opens another, as a
// pupil closes the window and comes back.
async function stoppedAtEveryVisit(folder, steps) {
    const browser = await stoppingBrowser();
    const server = { current: await serve(folder, { caching: "last-modified" }) };
    const open = () => openPage(browser, server.current.url, { prepare: stopsWorkers });
    let page;
    const stops = { document: 0, shown: 0 };
    const count = () => {
        stops.document += page.stops.document;
        stops.shown += page.stops.shown;
        assert.deepEqual(page.stopFailures, [], "every stop of the workers");
    };
    page = await open();
    await steps(page, server, async () => {
        count();
        await page.close();
        page = await open();
        return page;
    });
    count();
    assert.ok(stops.document > 0 && stops.shown > 0, `workers stopped ${JSON.stringify(stops)}`);
}

test("the worker stopped at every visit: each shows one whole version, the newer from the visit after it is stored",
    async () => {
        const zip = await newer;
        await stoppedAtEveryVisit(siteFolder(), async (page, server) => {
            await kept(page);
            await showsWhole(page, builtVersion);
            server.current = await replaced(server.current, zip.folder, { caching: "last-modified" });
            await visit(page, server.current.url);
            await showsWhole(page, builtVersion);
            await newerStored(page);
            // Every visit from now on is the newer version's, though no worker remembers a thing.
            for (let n = 0; n < 3; ++n) {
                await visit(page, server.current.url);
                await showsWhole(page, newerVersion);
            }
            await olderCacheDropped(page, server.current.url);
            await kept(page);
            // Chromium sends the requests a worker stopped under them had been given to the
            // network: offline, only a stop between the page's loads and its message is survivable.
            page.stopAtDocument = false;
            await offlineReload(page, server.current);
            await showsWhole(page, newerVersion);
            await worksAsAWindow(page);
        });
    });

// Pupils' browsers hold the worker of the releases before, which keeps the version it serves in
// its memory and knows only its own files' names. The newer worker offers it no cache, so it
// serves its own version whole, until its windows are closed and the browser starts the newer.
test("from the worker of the releases before: every reload one whole version, the newer once its window is closed",
    async () => {
        const today = await deployedSite(pageFolder(), builtVersion);
        const published = versionFolder();
        try {
            await stoppedAtEveryVisit(today.folder, async (page, server, reopen) => {
                await kept(page);
                assert.equal(await folderShown(page), "", "the page of the releases before");
                // That worker stopped under the page's loads, Chromium asks the server for the rest
                // by their old names, which the newer site no longer has: not a moment the newer
                // worker can reach. Stopped between the loads and the page's message, it is.
                page.stopAtDocument = false;
                server.current = await replaced(server.current, siteFolder(), { caching: "last-modified" });
                await visit(page, server.current.url);
                assert.equal(await folderShown(page), "");
                await newerStored(page);
                // Reloaded, with the network and without: the older version, whole.
                await visit(page, server.current.url);
                assert.equal(await folderShown(page), "");
                await offlineReload(page, server.current);
                assert.equal(await folderShown(page), "");
                await worksAsAWindow(page);
                server.current = await serve(siteFolder(), { port: server.current.port, caching: "last-modified" });
                await page.setOfflineMode(false);
                // The window closed and opened again: the newer version, whole, and kept alone.
                let again = await reopen();
                for (let n = 0; n < 20 && (await folderShown(again)) === ""; ++n) {
                    await new Promise((resolve) => setTimeout(resolve, 250));
                    again = await reopen();
                }
                assert.equal(await folderShown(again), `${published}/`, "the newer version once the window closed");
                await kept(again);
                await olderCacheDropped(again, server.current.url);
                again.stopAtDocument = false;
                await offlineReload(again, server.current);
                assert.equal(await folderShown(again), `${published}/`);
                await worksAsAWindow(again);
            });
        } finally {
            today.remove();
        }
    });

// The faces' rarer letters (Greek here) are in parts fetched only when typed text needs them:
// the worker stores such a part once first used, so the letters keep their face offline.
test("a face's part for unusual letters, stored when first used, draws them offline", async () => {
    const server = await serve(siteFolder());
    let page;
    try {
        page = await openPage(site.browser, server.url);
        await kept(page);
        // The state of the faces' rarer parts once a surname in Greek letters is drawn.
        const rarer = async () => {
            await typeInto(page, "Edit1", "Αρχιμήδης");
            await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
            await page.evaluate(() => document.fonts.ready);
            return page.evaluate(() => Array.from(document.fonts)
                .filter((face) => /\bU\+100-/i.test(face.unicodeRange)).map((face) => face.status));
        };
        assert.ok((await rarer()).includes("loaded"), "a rarer part drew the letters");
        assert.ok(server.requests.some((file) => file.endsWith("-more.woff2")), "fetched when first used");
        await offlineReload(page, server);
        const offline = await rarer();
        assert.ok(offline.includes("loaded") && !offline.includes("error"),
                  `offline the rarer parts are ${offline.join(", ")}`);
        // Firefox may keep a face it drew in its own memory: asked again, the part must be stored.
        const parts = server.requests.filter((file) => file.endsWith("-more.woff2"));
        const answers = await page.evaluate((parts) => Promise.all(parts.map((part) => fetch(part)
            .then((response) => response.status, (error) => error.message))), parts);
        assert.deepEqual(answers, parts.map(() => 200), `offline ${parts.join(", ")}`);
    } finally {
        await page?.close();
        await server.close();
    }
});

// Two windows of the page: one reloaded shows the newer version, the other still the older one,
// whose later requests need its files. The newer worker takes over only once no window shows the
// older version; until then both versions' files are kept.
test("with another window on the older version, the newer one waits to take over", async () => {
    const zip = await newer;
    let server = await serve(siteFolder());
    const pages = [];
    try {
        const one = await openPage(site.browser, server.url);
        pages.push(one);
        await kept(one);
        pages.push(await openPage(site.browser, server.url));
        const other = pages[1];
        server = await replaced(server, zip.folder);
        await one.bringToFront();
        await visit(one, server.url);
        await newerStored(one);
        await visit(one, server.url);
        await showsWhole(one, newerVersion);
        // The worker has answered the page's message, then a moment for a takeover to show.
        await one.waitForFunction(() => document.documentElement.dataset.update);
        await new Promise((resolve) => setTimeout(resolve, 1000));
        const held = await one.evaluate(async () => ({
            waiting: Boolean((await navigator.serviceWorker.getRegistration()).waiting),
            caches: (await caches.keys()).length,
        }));
        assert.deepEqual(held, { waiting: true, caches: 2 }, `the newer worker waits: ${await workersAndCaches(one)}`);
        // The older window's own files, asked for again with the server gone.
        const { port } = server;
        await server.close();
        const own = await other.evaluate(() => {
            const script = document.querySelector('script[src$="app.js"]').src;
            return fetch(script).then((response) => response.status, (error) => error.message);
        });
        assert.equal(own, 200, "the older window's script is still stored");
        // That window reloaded too: the newer version everywhere, which now takes over alone.
        server = await serve(zip.folder, { port });
        await other.bringToFront();
        await visit(other, server.url);
        await showsWhole(other, newerVersion);
        await olderCacheDropped(other, server.url);
        await kept(other);
    } finally {
        for (const page of pages) await page.close().catch(() => {});
        await server.close();
    }
});
