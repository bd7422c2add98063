// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// Keeps the page for use without a network: from a web server, the page's own worker (sw.js)
// stores this version's files once the page has loaded. Opened from a folder (file://) there is
// no worker and nothing to do. A browser that refuses the worker (a private window, a policy)
// leaves the page as it is: it still works while the network does.
"use strict";

if ("serviceWorker" in navigator && /^https?:$/.test(location.protocol)) {
    window.addEventListener("load", () => {
        navigator.serviceWorker.register("sw.js", { scope: "./" }).catch(() => {});
    });
}
