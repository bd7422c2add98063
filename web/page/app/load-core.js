// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// The page's way to the core, which every other part of the script (web/tools/joinscript.py
// joins them in order) uses: core.js, loaded once the window has been drawn, the fields it names,
// and the user's decimal separator. $ finds a control by its name in the window's description.

const $ = (id) => document.getElementById(id);

// The core (core.js, the WebAssembly inside it) is loaded once the window has been drawn:
// compiling it takes the main thread for a moment, which would otherwise hold back the
// first paint. It carries its code in itself, so it makes no request of its own, which a
// page opened from a folder could not. A command chosen before it is ready waits for it.
// The core of this script's own version: beside it, wherever the page is.
const coreUrl = new URL("core.js", document.currentScript.src).href;
const coreReady = new Promise((resolve, reject) => {
    let started = false;
    const load = () => {
        if (started) return;
        started = true;
        const script = document.createElement("script");
        script.src = coreUrl;
        script.onload = () => {
            // emscripten 3.1.6's factory gives a promise of the module, 3.1.69's (synchronous
            // compilation) the module itself; a failure of either rejects.
            Promise.resolve().then(() => createCore()).then(resolve, reject);
        };
        script.onerror = () => reject(new Error("core.js did not load"));
        document.head.append(script);
    };
    // After the first paint; a browser that reports no paints gets it a moment later.
    if ("PerformanceObserver" in window
        && PerformanceObserver.supportedEntryTypes.includes("paint")) {
        new PerformanceObserver((list, observer) => {
            if (list.getEntriesByName("first-contentful-paint").length > 0) {
                observer.disconnect();
                setTimeout(load, 0);
            }
        }).observe({ type: "paint", buffered: true });
    }
    setTimeout(load, 500);
}).then((core) => {
    performance.mark("vych-core-ready");
    document.documentElement.dataset.core = "ready";
    return core;
});

// The user's decimal separator, read at the first calculation (the browser's number data
// takes a while to wake, which the first paint need not wait for) and again when the
// browser's languages change; the core takes "." for anything but one character.
let separator = null;
function readSeparator() {
    try {
        const part = new Intl.NumberFormat(navigator.languages)
            .formatToParts(1.5)
            .find((p) => p.type === "decimal");
        return part ? part.value : ".";
    } catch {
        return ".";
    }
}
window.addEventListener("languagechange", () => {
    separator = null;
});

// Which field feeds which input, where the results go, and what «Очистку» empties: the
// core's to say.
const fieldsReady = coreReady.then((core) => core.fields());
