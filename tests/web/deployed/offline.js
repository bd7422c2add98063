// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// Makes the page an app that works without a network, when it comes from a web server: its
// manifest (installable), and its own worker (sw.js), which stores this version's files. Opened
// from a folder (file://) neither can work, and the browser would refuse the manifest with an
// error, so nothing is done. A browser that refuses the worker (a private window, a policy)
// leaves the page as it is: it still works while the network does.
"use strict";

if (/^https?:$/.test(location.protocol)) {
    const manifest = document.createElement("link");
    manifest.rel = "manifest";
    manifest.href = "manifest.webmanifest";
    document.head.append(manifest);
}

// Once the page has its files, the core included (it is loaded after the first paint): the
// worker then stores them from the browser's HTTP cache instead of fetching them again.
function pageComplete() {
    const root = document.documentElement;
    const loaded = new Promise((resolve) => {
        if (document.readyState === "complete") resolve();
        else window.addEventListener("load", resolve, { once: true });
    });
    const core = new Promise((resolve) => {
        if (root.dataset.core) return resolve();
        const watch = new MutationObserver(() => {
            if (root.dataset.core) {
                watch.disconnect();
                resolve();
            }
        });
        watch.observe(root, { attributes: true, attributeFilter: ["data-core"] });
        // A core that never comes does not keep the page from being stored.
        setTimeout(resolve, 10000);
    });
    return Promise.all([loaded, core]);
}

// Said on the page, as the core's readiness is, for a test to see at once: whether the worker
// is registered or refused, and when the stored page's worker has asked the server for a newer
// version (it does so once the page is shown, at each visit).
if ("serviceWorker" in navigator && /^https?:$/.test(location.protocol)) {
    const root = document.documentElement;
    navigator.serviceWorker.addEventListener("message", (event) => {
        if (event.data === "checked") root.dataset.update = "checked";
    });
    navigator.serviceWorker.startMessages();
    pageComplete().then(() => {
        // The worker's script is always asked of the server itself: it is how a new version is
        // found, whatever cache headers the server sends.
        navigator.serviceWorker.register("sw.js", { scope: "./", updateViaCache: "none" })
            .then(() => {
                root.dataset.offline = "registered";
                navigator.serviceWorker.controller?.postMessage("shown");
            }, () => {
                root.dataset.offline = "refused";
            });
    });
}
