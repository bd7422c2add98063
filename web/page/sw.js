// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// The page's offline worker. It stores one version's files in a cache named by that version and
// serves the page from there, so a reload without a network still shows the window and
// calculates. Versions never mix: the files are checked against this build's digests before
// they are stored, and each visit with a network first asks the server for its worker; when the
// server holds another build, this visit is served from the network alone and the new worker
// replaces this one and its cache.
"use strict";

// The build's version, its digest and each file's SHA-256, written in by makeworker.py.
const site = { version: "", build: "", files: {} }; // site

const prefix = `${self.registration.scope}#vychisleniya-web-`;
const cacheName = `${prefix}${site.version}+${site.build}`;
// How long a visit waits for the server before it takes the stored files: a classroom network
// that hangs should not hold the page back longer than this.
const serverWait = 4000;

function hex(buffer) {
    return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, "0")).join("");
}

// Every file of this build, fetched past the HTTP cache and checked, or none at all.
async function store() {
    const cache = await caches.open(cacheName);
    try {
        await Promise.all(Object.entries(site.files).map(async ([name, digest]) => {
            const response = await fetch(new Request(name, { cache: "no-store" }));
            if (!response.ok) throw new Error(`${name}: HTTP ${response.status}`);
            const bytes = await response.clone().arrayBuffer();
            if (hex(await crypto.subtle.digest("SHA-256", bytes)) !== digest)
                throw new Error(`${name} on the server is not of build ${site.build}`);
            await cache.put(name, response);
        }));
    } catch (error) {
        await caches.delete(cacheName);
        throw error;
    }
}

self.addEventListener("install", (event) => {
    event.waitUntil(store().then(() => self.skipWaiting()));
});

// Only this page's older caches go; other pages of the same site keep theirs.
self.addEventListener("activate", (event) => {
    event.waitUntil((async () => {
        for (const name of await caches.keys()) {
            if (name.startsWith(prefix) && name !== cacheName) await caches.delete(name);
        }
        await self.clients.claim();
    })());
});

async function stored(name) {
    if (!(await caches.has(cacheName))) return undefined;
    const cache = await caches.open(cacheName);
    return cache.match(name, { ignoreVary: true });
}

// "same" when the server's worker is this one, "other" when the server holds another build or
// none, "unknown" without an answer in time (offline, server down, a server error).
async function serverBuild() {
    const abort = new AbortController();
    const timer = setTimeout(() => abort.abort(), serverWait);
    try {
        const response = await fetch("sw.js", { cache: "no-store", signal: abort.signal });
        if (response.status === 404 || response.status === 410) return "other";
        if (!response.ok) return "unknown";
        const build = /"build":\s*"([0-9a-f]*)"/.exec(await response.text());
        return build && build[1] === site.build ? "same" : "other";
    } catch (error) {
        return "unknown";
    } finally {
        clearTimeout(timer);
    }
}

async function page(request, name) {
    const kept = await stored(name);
    if (!kept) return fetch(request);
    if ((await serverBuild()) !== "other") return kept;
    try {
        const response = await fetch(request);
        // The rest of this visit comes from the server too, never from the older files.
        await caches.delete(cacheName);
        return response;
    } catch (error) {
        return kept;
    }
}

async function file(request, name) {
    return (await stored(name)) || fetch(request);
}

self.addEventListener("fetch", (event) => {
    const request = event.request;
    if (request.method !== "GET" || !request.url.startsWith(self.registration.scope)) return;
    const url = new URL(request.url);
    const name = decodeURIComponent(url.pathname.slice(new URL(self.registration.scope).pathname.length))
        || "index.html";
    if (!(name in site.files)) return;
    event.respondWith(request.mode === "navigate" && name === "index.html"
        ? page(request, name) : file(request, name));
});
