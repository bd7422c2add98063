// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// Makes the page an app that works without a network, when it comes from a web server: its
// manifest (installable), and its own worker (sw.js), which stores this version's files once the
// page has loaded. Opened from a folder (file://) neither can work, and the browser would refuse
// the manifest with an error, so nothing is done. A browser that refuses the worker (a private
// window, a policy) leaves the page as it is: it still works while the network does.
"use strict";

if (/^https?:$/.test(location.protocol)) {
    const manifest = document.createElement("link");
    manifest.rel = "manifest";
    manifest.href = "manifest.webmanifest";
    document.head.append(manifest);
}
if ("serviceWorker" in navigator && /^https?:$/.test(location.protocol)) {
    window.addEventListener("load", () => {
        // On a later visit, ask at once whether the server has another version, rather than
        // when the browser gets round to it.
        const returning = navigator.serviceWorker.controller !== null;
        navigator.serviceWorker.register("sw.js", { scope: "./" })
            .then((registration) => returning && registration.update())
            .catch(() => {});
    });
}
