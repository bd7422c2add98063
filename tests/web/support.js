// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// What the browser tests share: a static server on the loopback address with a port the system
// picks, and a headless Debian browser driven by puppeteer-core (nothing is downloaded):
// Chromium over its DevTools protocol, or Firefox ESR over WebDriver BiDi, as VYCH_BROWSER says.
"use strict";

const fs = require("node:fs");
const http = require("node:http");
const net = require("node:net");
const os = require("node:os");
const path = require("node:path");
const zlib = require("node:zlib");
const puppeteer = require("puppeteer-core");

const browsers = {
    chromium: process.env.CHROMIUM || "/usr/bin/chromium",
    firefox: process.env.FIREFOX || "/usr/bin/firefox-esr",
};
const browserName = process.env.VYCH_BROWSER || "chromium";
if (!(browserName in browsers)) throw new Error(`VYCH_BROWSER: no browser ${browserName}`);

// A skip reason for a test that needs what only Chromium's DevTools protocol gives (the
// accessibility tree, the fonts a node is drawn in, installability), or false where it runs.
function needsDevTools(what) {
    return browserName === "chromium" ? false : `${browserName} over WebDriver BiDi has no ${what}`;
}

// The built site: VYCH_SITE, or the default web build folder.
function siteFolder() {
    const folder = process.env.VYCH_SITE || path.join(__dirname, "..", "..", "build", "web", "site");
    if (!fs.existsSync(path.join(folder, "index.html")))
        throw new Error(`no built site in ${folder}: run bash tools/web.sh build`);
    return folder;
}

// The page as built, every file at its own name, from which the site is published (its files in
// a folder named by their digest): beside the site in the web build folder.
function pageFolder() {
    return path.join(siteFolder(), "..", "page");
}

// The folder of the version a published site holds, as its page names it.
function versionFolder(folder = siteFolder()) {
    const page = fs.readFileSync(path.join(folder, "index.html"), "utf8");
    return /<script src="([0-9a-f]{16})\/app\.js"/.exec(page)[1];
}

// A file of the published site by the name the page was built with: the page and the files kept
// at their names where they are, the rest in the version's folder.
function siteFile(name, folder = siteFolder()) {
    const kept = path.join(folder, name);
    return fs.existsSync(kept) ? kept : path.join(folder, versionFolder(folder), name);
}

const types = {
    ".html": "text/html; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".woff2": "font/woff2",
    ".bmp": "image/bmp",
    ".png": "image/png",
    ".ico": "image/vnd.microsoft.icon",
    ".txt": "text/plain; charset=utf-8",
};

// Serves folder on 127.0.0.1 only, with gzip when the browser asks for it, as a school's web
// server would; resolves to { url, port, close, requests, sent }. A port given serves the same
// origin again, as a server updated in place does. caching "no-store" forbids the browser's HTTP
// cache; "last-modified" sends only Last-Modified and answers If-Modified-Since, as
// `python3 -m http.server` does. hold(pathname), where given, returns a promise the answer waits
// for (one that never settles stalls that file); close() then cuts every connection, as a server
// that stops does. sent counts the bytes of the bodies sent and the answers.
function serve(folder, { compress = true, port = 0, caching = "no-store", hold = () => undefined } = {}) {
    const requests = [];
    const sent = { bytes: 0, responses: 0 };
    const answer = (response, status, headers, body) => {
        sent.bytes += body ? body.length : 0;
        sent.responses += 1;
        response.writeHead(status, headers);
        response.end(body);
    };
    const server = http.createServer(async (request, response) => {
        const url = new URL(request.url, "http://127.0.0.1");
        requests.push(url.pathname);
        await hold(url.pathname);
        const relative = decodeURIComponent(url.pathname).replace(/\/$/, "/index.html");
        const file = path.join(folder, path.normalize(relative));
        if (!file.startsWith(folder + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
            answer(response, 404, {});
            return;
        }
        const headers = { "Content-Type": types[path.extname(file)] || "application/octet-stream" };
        if (caching === "no-store") {
            headers["Cache-Control"] = "no-store";
        } else {
            const modified = new Date(Math.floor(fs.statSync(file).mtimeMs / 1000) * 1000);
            headers["Last-Modified"] = modified.toUTCString();
            const since = Date.parse(request.headers["if-modified-since"] || "");
            if (since >= modified.getTime()) {
                answer(response, 304, headers);
                return;
            }
        }
        let body = fs.readFileSync(file);
        const compressible = !/\.(woff2|png)$/.test(file);
        if (compress && compressible && /\bgzip\b/.test(request.headers["accept-encoding"] || "")) {
            body = zlib.gzipSync(body, { level: 9 });
            headers["Content-Encoding"] = "gzip";
        }
        headers["Content-Length"] = body.length;
        answer(response, 200, headers, body);
    });
    return listening(server, port, { requests, sent });
}

// A server that takes every connection and never answers, as a hanging network does; asked
// holds each request's head as it came, and the time (Date.now()) it came.
function hang({ port = 0 } = {}) {
    const sockets = new Set();
    const asked = [];
    const server = net.createServer((socket) => {
        socket.once("data", (data) => asked.push({ time: Date.now(), head: data.toString("latin1") }));
        sockets.add(socket);
        socket.on("close", () => sockets.delete(socket));
        socket.on("error", () => {});
    });
    return listening(server, port, { asked }, () => {
        for (const socket of sockets) socket.destroy();
    });
}

// The server on the loopback address, at port (0: one the system picks); close() ends it and its
// connections (dropConnections: how, for a server that is not an HTTP one).
function listening(server, port, extra, dropConnections = () => server.closeAllConnections()) {
    return new Promise((resolve, reject) => {
        server.once("error", reject);
        server.listen(port, "127.0.0.1", () => {
            const bound = server.address().port;
            resolve({
                url: `http://127.0.0.1:${bound}/`,
                port: bound,
                ...extra,
                close: () => new Promise((done) => {
                    server.close(done);
                    dropConnections();
                }),
            });
        });
    });
}

async function launchFirefox(language, prefs) {
    return puppeteer.launch({
        browser: "firefox",
        executablePath: browsers.firefox,
        headless: true,
        protocolTimeout: 20000,
        extraPrefsFirefox: { "intl.accept_languages": language, "intl.locale.requested": language, ...prefs },
        env: { ...process.env, LANGUAGE: language.replace("-", "_"), LANG: `${language.replace("-", "_")}.UTF-8` },
    });
}

// firefoxPrefs: preferences for a Firefox started by a test (Chromium takes none).
async function launch({ language = "ru-RU", firefoxPrefs = {} } = {}) {
    if (browserName === "firefox") return launchFirefox(language, firefoxPrefs);
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "vych-chromium-"));
    const args = [
        "--disable-background-networking", "--disable-component-update", "--disable-sync",
        "--no-first-run", "--disable-gpu", "--disable-quic", `--user-data-dir=${profile}`,
        `--lang=${language}`, "--font-render-hinting=none", "--hide-scrollbars",
    ];
    if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
    const browser = await puppeteer.launch({
        executablePath: browsers.chromium,
        headless: true,
        // A stuck page fails its test within seconds instead of hanging it.
        protocolTimeout: 20000,
        args,
        env: { ...process.env, LANGUAGE: language.replace("-", "_"), LANG: `${language.replace("-", "_")}.UTF-8` },
    });
    const close = browser.close.bind(browser);
    browser.close = async () => {
        await close();
        fs.rmSync(profile, { recursive: true, force: true });
    };
    return browser;
}

// A page at the window's own size (or as a device shows it: one of puppeteer's descriptors), its
// language's number format, opened at url, core ready. timeout: how long a wait of the page's
// may take before it fails; prepare(page), where given, runs before the page is opened.
async function openPage(browser, url, { scale = 1, language = "ru-RU", device = null, timeout, prepare } = {}) {
    const page = await browser.newPage();
    if (timeout) page.setDefaultTimeout(timeout);
    if (prepare) await prepare(page);
    if (device) await page.emulate(device);
    else await page.setViewport({ width: 1100, height: 640, deviceScaleFactor: scale });
    await page.evaluateOnNewDocument((lang) => {
        // Configurable, so that a test can change the languages as a user's settings do.
        Object.defineProperty(navigator, "languages", { get: () => [lang], configurable: true });
        Object.defineProperty(navigator, "language", { get: () => lang, configurable: true });
    }, language);
    const problems = [];
    page.on("pageerror", (error) => problems.push(String(error)));
    page.on("console", (message) => {
        if (message.type() === "error") problems.push(message.text());
    });
    page.problems = problems;
    await page.goto(url, { waitUntil: "load" });
    await page.waitForFunction(() => document.documentElement.dataset.core === "ready");
    return page;
}

// A page that another opened: its core ready, asked again until then. A wait started while the
// new tab still shows its blank start would end with that start's document (Firefox ends it as
// "Waiting failed"), so each question stands alone and one that meets a navigation is asked again.
async function openedPageReady(page, seconds = 20) {
    const deadline = Date.now() + seconds * 1000;
    for (;;) {
        const ready = await page.evaluate(() => document.documentElement.dataset.core === "ready")
            .catch(() => false);
        if (ready) return page;
        if (Date.now() > deadline) throw new Error(`the opened page's core not ready in ${seconds} s`);
        await new Promise((resolve) => setTimeout(resolve, 100));
    }
}

// The promise's value, or a failure naming what did not come within seconds: an event awaited
// by a test (a tab opened, a page closed) that never comes fails the test, not CTest's limit.
function within(promise, seconds, what) {
    let timer;
    const late = new Promise((_, reject) => {
        timer = setTimeout(() => reject(new Error(`${what}: not within ${seconds} s`)), seconds * 1000);
    });
    return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

// Types into a field as a user would: focus it by a click, select all, type.
async function typeInto(page, id, text) {
    await page.click(`#${id}`, { clickCount: 3 });
    await page.keyboard.down("Control");
    await page.keyboard.press("a");
    await page.keyboard.up("Control");
    await page.keyboard.press("Backspace");
    if (text.length > 0) await page.type(`#${id}`, text);
}

// Opens «Выполнить» with the mouse and chooses the item.
async function chooseMenu(page, id) {
    if (id !== "N4") {
        await page.click("#N1");
        await page.waitForSelector(`#${id}`, { visible: true });
    }
    await page.click(`#${id}`);
}

async function fieldTexts(page) {
    return page.evaluate(() => {
        const texts = {};
        for (let n = 1; n <= 9; ++n) texts[`Edit${n}`] = document.getElementById(`Edit${n}`).value;
        texts.Label3 = document.getElementById("Label3").textContent;
        return texts;
    });
}

// A suite's site and browser: the built site served on the loopback address and one browser,
// started before the suite's tests (then ready(site), if given, runs) and ended after them.
function servedSite(ready = async () => {}) {
    const { before, after } = require("node:test");
    const site = {};
    before(async () => {
        site.server = await serve(siteFolder());
        site.browser = await launch();
        await ready(site);
    });
    after(async () => {
        await site.browser?.close();
        await site.server?.close();
    });
    return site;
}

module.exports = {
    browserName, browserPath: browsers[browserName], needsDevTools, siteFolder, pageFolder, versionFolder,
    siteFile, serve, hang, launch,
    openPage, openedPageReady, typeInto, chooseMenu, fieldTexts, servedSite, within,
};
