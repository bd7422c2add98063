// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// The page's offline worker. It stores one version's files in a cache named by the page's scope
// and that version, and serves the page from there at once, network or none. Every file but the
// page itself lives in a folder named by its version's digest, so a path names one version's
// bytes whichever cache answers for it. A newer version on the server is found beside (the
// browser compares this script with the server's), stored in a cache of its own and checked in
// full against its digests while this one keeps serving; the next visit is then served from the
// newer cache, and once that page is shown the newer worker takes over and drops the older one.
// The browser may stop this worker at any moment and start it again for the next event: what it
// decides is kept in the caches or told by the page, never held only in memory.
"use strict";

// The build's version, the digest that names its folder, the SHA-256 of each file the page can
// ask for, and which of them are stored only once the page first asks for them: written in by
// makeworker.py.
const site = { version: "", build: "", files: {}, later: [] }; // site

const scope = self.registration.scope;
// A copy of the page in another folder of the same site has another scope: its caches are its own.
const prefix = `${scope}#vychisleniya-web-`;
const cacheName = `${prefix}${site.version}+${site.build}`;
const PAGE = "index.html";
// Kept in a cache once every file is in, with the time: a cache without it is an install cut
// short, and of two whole caches the later one is the newer version.
const STORED = new URL("vychisleniya-stored", scope).href;
// A file of some version: in the folder its digest names.
const VERSIONED = /^[0-9a-f]{16}\//;

const buildOf = (name) => name.slice(name.lastIndexOf("+") + 1);

function hex(buffer) {
    return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, "0")).join("");
}

// The file of this build, or an error. What the browser already holds (the first visit has just
// fetched most files) is taken when its bytes are this build's; otherwise the server is asked
// past the HTTP cache. It is kept with "no-cache", whatever the server said, so that the browser
// revalidates rather than trusting a copy of its own.
async function fetchChecked(name) {
    let response;
    for (const cache of ["force-cache", "no-store"]) {
        response = await fetch(new Request(name, { cache }));
        if (response.ok) {
            const bytes = await response.arrayBuffer();
            if (hex(await crypto.subtle.digest("SHA-256", bytes)) === site.files[name]) {
                const headers = { "Cache-Control": "no-cache" };
                const type = response.headers.get("Content-Type");
                if (type) headers["Content-Type"] = type;
                return new Response(bytes, { status: 200, headers });
            }
        }
    }
    throw new Error(`${name} on the server is not of build ${site.build} (HTTP ${response.status})`);
}

// Every file the page needs offline, checked. A file already stored by an install cut short (a
// tab closed, the network gone, the worker stopped) is not fetched again. A file not of this
// build stores nothing: the browser keeps the older version and tries again at a later visit.
async function store() {
    const cache = await caches.open(cacheName);
    const later = new Set(site.later);
    try {
        await Promise.all(Object.keys(site.files).filter((name) => !later.has(name)).map(async (name) => {
            if (!(await cache.match(name))) await cache.put(name, await fetchChecked(name));
        }));
        if (!(await cache.match(STORED))) await cache.put(STORED, new Response(String(Date.now())));
    } catch (error) {
        await caches.delete(cacheName);
        throw error;
    }
}

self.addEventListener("install", (event) => {
    event.waitUntil(store());
});

// This version takes over once it is whole, and only when no window shows another one (see
// "shown" below; the browser itself activates it when the last window of the older one closes):
// the older caches of this page go, and nobody else's. A newer version's cache, stored or being
// stored, stays: deleting it under its install would leave that worker with nothing.
async function dropOlder() {
    const own = await storedAt(cacheName);
    const installing = Boolean(self.registration.installing);
    for (const name of await caches.keys()) {
        if (!name.startsWith(prefix) || name === cacheName) continue;
        const at = await storedAt(name);
        if (at > own || (at === 0 && installing)) continue;
        await caches.delete(name);
    }
}

self.addEventListener("activate", (event) => {
    event.waitUntil(dropOlder().then(() => self.clients.claim()));
});

// Asks a worker or a window over a channel of its own; undefined if it has not answered in a
// second (a window of an older version never does).
function ask(target, question) {
    return new Promise((resolve) => {
        const channel = new MessageChannel();
        channel.port1.onmessage = (event) => resolve(event.data);
        setTimeout(() => resolve(undefined), 1000);
        target.postMessage(question, [channel.port2]);
    });
}

// When the cache was stored whole, or 0.
async function storedAt(name) {
    const mark = await (await caches.open(name)).match(STORED);
    return mark ? Number(await mark.text()) : 0;
}

// The cache of the newer worker stored and waiting, if it is there whole: of this page's caches,
// the one stored last, after this worker's own. Found in the caches rather than asked of that
// worker, which the browser would have to start first (and a stopped one may not answer soon).
async function newerCache() {
    if (!self.registration.waiting) return null;
    let newest = { name: null, at: await storedAt(cacheName) };
    for (const name of await caches.keys()) {
        if (!name.startsWith(prefix) || name === cacheName) continue;
        const at = await storedAt(name);
        if (at > newest.at) newest = { name, at };
    }
    return newest.name;
}

// Whether every window of the page but the one that speaks shows build.
async function othersShow(build, speaker) {
    const windows = (await self.clients.matchAll({ type: "window" })).filter((w) => w.id !== speaker);
    const shown = await Promise.all(windows.map((w) => ask(w, "your version")));
    return shown.every((b) => b === build);
}

self.addEventListener("message", (event) => {
    const data = event.data;
    // The worker of the releases before asks this one, waiting, for its cache, and is told it has
    // none: it would serve this version's page and then not find its files, which it does not
    // know, with the network gone. It serves its own version whole until its windows are closed.
    if (event.ports[0] && data === "your cache") event.ports[0].postMessage(null);
    if (data === "take over") event.waitUntil(self.skipWaiting());
    // The page is shown with all its files, and says which version it is.
    if (data?.shown && event.source) event.waitUntil(shown(data.shown, event.source));
});

// A page of the newer version stored and waiting is shown: that worker takes over, unless another
// window still shows this older version (its later requests would find its files gone). A page
// of this version is shown: the server is asked whether it has a newer one.
async function shown(build, client) {
    const waiting = self.registration.waiting;
    if (build !== site.build && waiting) {
        const newer = await newerCache();
        if (newer && buildOf(newer) === build && (await othersShow(build, client.id))) {
            // Told once more by the page when this worker is done: Firefox activates the newer
            // worker only once this one is idle, and when it is stopped instead, not at all.
            waiting.postMessage("take over");
            client.postMessage("take over");
            return;
        }
    }
    // Every window shows this version: an older version's cache is left from a takeover cut
    // short, and goes.
    const others = (await caches.keys()).filter((name) => name.startsWith(prefix) && name !== cacheName);
    if (build === site.build && !waiting && others.length > 0 && (await othersShow(build, client.id))) {
        await dropOlder();
    }
    await checkForNewer(client);
}

// The cache a visit's page comes from: the newer version's, once it is stored whole, else this
// worker's own. What decides it (the newer worker waiting) is the browser's, kept across restarts
// of both workers: every visit from then on is given the newer version, never the older again.
// A window still showing the older one keeps its files, which its paths name, until it is gone.
async function pageCache() {
    return (await newerCache()) || cacheName;
}

async function page(request) {
    const kept = await (await caches.open(await pageCache())).match(PAGE);
    return kept || fetch(request);
}

// This version's file: stored, or from the server while it is not; a file stored only when first
// used is checked and kept once fetched.
async function file(request, name) {
    const cache = await caches.open(cacheName);
    const kept = await cache.match(name);
    if (kept) return kept;
    if (!site.later.includes(name)) return fetch(request);
    const response = await fetchChecked(name);
    await cache.put(name, response.clone());
    return response;
}

// A file of another version (the newer one a visit was given): its path names its bytes, so any
// cache that holds it answers.
async function another(request) {
    return (await caches.match(request.url)) || fetch(request);
}

// Asked by the page once it is shown: is there a newer version on the server? The browser
// compares its copy of this script with the server's, and its copy is refreshed first: a server
// that sends Last-Modified alone would otherwise have it kept, since every version unpacked from
// the zip carries the same dates. The page is told when the check is done.
async function checkForNewer(client) {
    try {
        const response = await fetch(new Request("sw.js", { cache: "reload" }));
        await response.arrayBuffer();
        await self.registration.update();
    } catch {
        // Offline or the server down: the stored version is the one to show.
    }
    client.postMessage("checked");
}

self.addEventListener("fetch", (event) => {
    const request = event.request;
    if (request.method !== "GET" || !request.url.startsWith(scope)) return;
    const url = new URL(request.url);
    const name = decodeURIComponent(url.pathname.slice(new URL(scope).pathname.length)) || PAGE;
    if (name === PAGE && request.mode === "navigate") event.respondWith(page(request));
    else if (name in site.files) event.respondWith(file(request, name));
    else if (VERSIONED.test(name)) event.respondWith(another(request));
});
