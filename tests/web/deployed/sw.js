// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// The page's offline worker. It stores one version's files in a cache named by the page's scope
// and that version, and serves the page from there at once, network or none. A newer version on
// the server is found beside (the browser compares this script with the server's), stored in a
// cache of its own and checked in full against its digests while this one keeps serving; the
// next visit is then served by the newer worker, whole, and only then is the older cache dropped.
// Versions never mix, and at no moment is there no whole version stored.
"use strict";

// The build's version, its digest, the SHA-256 of each file the page can ask for, and which of
// them are stored only once the page first asks for them: written in by makeworker.py.
const site = { version: "", build: "", files: {}, later: [] }; // site

const scope = self.registration.scope;
// A copy of the page in another folder of the same site has another scope: its caches are its own.
const prefix = `${scope}#vychisleniya-web-`;
const cacheName = `${prefix}${site.version}+${site.build}`;

function hex(buffer) {
    return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, "0")).join("");
}

// The file of this build, or an error. What the browser already holds (the first visit has just
// fetched most files) is taken when its bytes are this build's; otherwise the server is asked
// past the HTTP cache, which may hold an older version's file that it takes for fresh.
// It is kept with "no-cache", whatever the server said: a server that sends Last-Modified alone
// would otherwise let the browser reuse an older version's file from memory at the next visit.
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
// tab closed, the network gone) is not fetched again. A file not of this build stores nothing:
// the browser keeps the older version and tries again at a later visit.
async function store() {
    const cache = await caches.open(cacheName);
    const later = new Set(site.later);
    try {
        await Promise.all(Object.keys(site.files).filter((name) => !later.has(name)).map(async (name) => {
            if (!(await cache.match(name))) await cache.put(name, await fetchChecked(name));
        }));
    } catch (error) {
        await caches.delete(cacheName);
        throw error;
    }
}

self.addEventListener("install", (event) => {
    event.waitUntil(store());
});

// This version takes over once it is whole: the older caches of this page go, and nobody else's.
self.addEventListener("activate", (event) => {
    event.waitUntil((async () => {
        for (const name of await caches.keys()) {
            if (name.startsWith(prefix) && name !== cacheName) await caches.delete(name);
        }
        await self.clients.claim();
    })());
});

// What a newer worker, stored and waiting, answers the one it replaces.
self.addEventListener("message", (event) => {
    if (event.data === "your cache" && event.ports[0]) event.ports[0].postMessage(cacheName);
    if (event.data === "take over") self.skipWaiting();
    // The page is shown with all its files: the newer worker it came from takes over now,
    // or the server is asked whether it has a newer version.
    if (event.data === "shown" && event.source) {
        const waiting = self.registration.waiting;
        if (serving !== cacheName && waiting) waiting.postMessage("take over");
        else event.waitUntil(checkForNewer(event.source));
    }
});

// The cache this worker serves from: its own, or a newer version's from the visit it handed over.
let serving = cacheName;

function askWaiting(worker) {
    return new Promise((resolve) => {
        const channel = new MessageChannel();
        channel.port1.onmessage = (event) => resolve(event.data);
        setTimeout(() => resolve(undefined), 1000);
        worker.postMessage("your cache", [channel.port2]);
    });
}

// A newer version stored and waiting takes over at a visit, when no other window of this page
// still shows the older one (its later requests would get the newer files). This worker serves
// that visit, and all it asks for, from the newer version's files; the newer worker takes over
// once the page is shown. Sooner, Chromium would hold the newer worker until this one had
// answered the visit, and Firefox would leave the page with this one, gone.
async function handOver() {
    const waiting = self.registration.waiting;
    if (serving !== cacheName || !waiting
        || (await self.clients.matchAll({ type: "window" })).length > 1) return;
    const newer = await askWaiting(waiting);
    if (!newer || !newer.startsWith(prefix) || !(await caches.has(newer))) return;
    serving = newer;
}

async function page(request, name) {
    await handOver();
    return file(request, name);
}

// Stored, or from the server while it is not; a file stored only when first used is checked and
// kept once fetched.
async function file(request, name) {
    const cache = await caches.open(serving);
    const kept = await cache.match(name);
    if (kept) return kept;
    if (serving !== cacheName || !site.later.includes(name)) return fetch(request);
    const response = await fetchChecked(name);
    await cache.put(name, response.clone());
    return response;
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
    } catch (error) {
        // Offline or the server down: the stored version is the one to show.
    }
    client.postMessage("checked");
}

self.addEventListener("fetch", (event) => {
    const request = event.request;
    if (request.method !== "GET" || !request.url.startsWith(scope)) return;
    const url = new URL(request.url);
    const name = decodeURIComponent(url.pathname.slice(new URL(scope).pathname.length)) || "index.html";
    if (!(name in site.files)) return;
    event.respondWith(request.mode === "navigate" ? page(request, name) : file(request, name));
});
